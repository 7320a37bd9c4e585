#pragma once
// A pooled customer of a customer room: it walks to its place in the line, waits, takes a
// product at the head of the line, pays the room's sell price and walks out back to its pool.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "game/pools/pool_obj.h"

#include <functional>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class CustomerManager;
class ProductObj;

class Customer : public PoolObj {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Customer>& fields);
    float _moveSpeed = 10;  // units per second
    engine::Handle<engine::GameObject> _objCarryingPos;
    bool isWaiting = true;  // standing still at its target

    bool canTakeProduct() const;
    // The current sell price of its manager's room; 0 without one.
    double _curSellPrice() const;
    ProductObj* curProduct() const;

    // Walks to `pos` and calls `onEnd` on arrival; at once when standing there already.
    void MoveToPos(engine::Vec3 pos, std::function<void()> onEnd);
    // Holds the product, jumping it into the hands, then pays and leaves.
    void TakeProduct(ProductObj& product);
    void Leave();
    void GiveCoins();
    void ResetObj() override;

    // The manager whose line it stands in; set when it is spawned.
    void SetManager(CustomerManager& manager);

    void onCreate() override;

private:
    void arrive();
    engine::Animator* animator() const;
    CustomerManager* manager() const;

    engine::Handle<engine::Animator> _anim;
    int _walkingAnimHash = 0;
    int _carryingAnimHash = 0;
    engine::Handle<ProductObj> _curProduct;
    engine::Handle<CustomerManager> _manager;
    std::function<void()> _onArrive;
};

}  // namespace game
