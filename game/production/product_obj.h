#pragma once
// A product on the factory floor: a pooled object that knows its kind and its look. Products
// are always held by a product slot (ProductStack).

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/pools/pool_obj.h"
#include "game/ids/product_id.h"

namespace game {

class FruitSkinManager;

class ProductObj : public PoolObj {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ProductObj>& fields);
    ProductId _productId = ProductId::Non;          // authored on the template
    engine::Handle<FruitSkinManager> _skinManager;  // the product's skin; may be absent
    bool rotateCollect = true;                      // spin while flying into a character's hands

    ProductId productId() const { return _productId; }
    FruitSkinManager* SkinManager() const;
    bool RotateCollect() const { return rotateCollect; }

    // Takes the skin manager on the product's own object when none is authored.
    void onCreate() override;
};

}  // namespace game
