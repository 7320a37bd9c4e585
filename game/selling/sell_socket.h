#pragma once
// A sale point: a one-product place at the end of a room's line that workers fill and from
// which products are sold, bought by customers or fetched by other workers. Its object also
// carries the ProductStack and both sale point tasks; while empty it offers the put task,
// while holding a product the get task.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/ids/product_id.h"

namespace game {

class AI_GetConveyorTask;
class AI_PutConveyorTask;
class ProductObj;
class ProductStack;

class SellSocket : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SellSocket>& fields);
    ProductId _productId = ProductId::Non;  // the product this sale point takes

    // The slot takes the product; the get task becomes available, the put task not.
    void SetProduct(ProductObj& product);
    // The held product, detached, or null; the put task becomes available, the get task not.
    ProductObj* RemoveProduct();

    // Holds a product and no worker is on its way to take it.
    bool CanSell() const;
    bool HasProduct() const;
    engine::Vec3 ProductPos() const;
    ProductId productId() const { return _productId; }
    ProductStack* productStack() const;

    void onCreate() override;
    void onEnable() override;

private:
    void refreshTasks();

    engine::Handle<ProductStack> _productStack;
    engine::Handle<AI_PutConveyorTask> _deliverTask;
    engine::Handle<AI_GetConveyorTask> _getTask;
};

}  // namespace game
