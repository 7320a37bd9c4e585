/*
 * Carries one customer through a visit: walk to a place, wait, take a product, pay, walk out and
 * return to the pool. Each walk is a tween that ends in `arrive`, which runs the handler stored by
 * `MoveToPos`. `isWaiting` is false while walking, and `CustomerManager` reads it before serving.
 * Tween callbacks hold handles and test them, since the customer may be gone when they run.
 */
#include "game/selling/customer.h"

#include "engine/assets/field_list.h"
#include "game/selling/sale_texts.h"
#include "game/selling/sales_counter.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_instantiate.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/presentation/floating_text_3d.h"
#include "game/presentation/floating_text_manager.h"
#include "game/selling/customer_manager.h"
#include "game/production/product_obj.h"
#include "game/selling/skin_randomizer.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"

#include <utility>

namespace game {
namespace {

constexpr float kAtPosSquared = 1e-10f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kBuyJumpHeight = 1;
constexpr float kBuyJumpSeconds = 0.2f;

}  // namespace

void Customer::onCreate() {
    _anim = gameObject().getComponentInChildren<engine::Animator>(engine::IncludeInactive::Yes);
    _walkingAnimHash = engine::Animator::hash("Walking");
    _carryingAnimHash = engine::Animator::hash("Carrying");
}

engine::Animator* Customer::animator() const {
    // The look picked for this visit has its own animator.
    if (auto* skin = getComponent<SkinRandomizer>())
        if (engine::Animator* anim = skin->GetAnimator()) return anim;
    return _anim.get();
}

CustomerManager* Customer::manager() const {
    return _manager ? _manager.get() : CustomerManager::Ins();
}

bool Customer::canTakeProduct() const {
    return !_curProduct;
}

ProductObj* Customer::curProduct() const {
    return _curProduct.get();
}

double Customer::_curSellPrice() const {
    CustomerManager* m = manager();
    Room* room = m ? m->room.get() : nullptr;
    RoomSO* roomSO = room ? room->roomSO() : nullptr;
    return roomSO ? roomSO->GetCurSellPrice() : 0;
}

void Customer::MoveToPos(engine::Vec3 pos, std::function<void()> onEnd) {
    const engine::Vec3 offset = pos - transform().position();
    // The distance alone is not enough: a walking customer may just be passing `pos` while its
    // tween leads elsewhere.
    if (isWaiting && glm::dot(offset, offset) < kAtPosSquared) {
        if (onEnd) onEnd();
        return;
    }
    engine::Tweens* tweens = engine::Tweens::current();
    isWaiting = false;
    _onArrive = std::move(onEnd);
    if (!tweens) {
        transform().setPosition(pos);
        arrive();
        return;
    }
    tweens->kill(transform());
    if (engine::Animator* anim = animator()) anim->setBool(_walkingAnimHash, true);
    // Height is dropped so the body turns about the vertical axis only; a near-zero direction is
    // skipped below because normalizing a zero vector divides by zero.
    const engine::Vec3 flat{offset.x, 0, offset.z};
    if (glm::dot(flat, flat) > kAtPosSquared)
        tweens->rotate(transform(), engine::lookRotation(glm::normalize(flat)), kTurnSeconds)
            .setEase(engine::Ease::Linear);
    tweens->move(transform(), pos, _moveSpeed)
        .setSpeedBased()
        .setEase(engine::Ease::Linear)
        .onComplete([self = engine::Handle<Customer>(this)] {
            if (self) self->arrive();
        });
}

void Customer::arrive() {
    // A short walk can end before its turn: 1.5 units at speed 10 take 0.15 s, the turn 0.3 s.
    // Stopping the turn here leaves the rotation free for the handler.
    if (engine::Tweens* tweens = engine::Tweens::current()) tweens->kill(transform());
    if (engine::Animator* anim = animator()) anim->setBool(_walkingAnimHash, false);
    // Set before the handler runs, because a handler that calls `MoveToPos` must leave this false.
    isWaiting = true;
    // The handler may send the customer on again, which stores a new one.
    std::function<void()> onEnd = std::exchange(_onArrive, nullptr);
    if (onEnd) onEnd();
}

void Customer::TakeProduct(ProductObj& product) {
    // From here `canTakeProduct` is false, which stops the manager from serving this customer
    // again while the product is still in the air.
    _curProduct = product;
    if (engine::Animator* anim = animator()) anim->setBool(_carryingAnimHash, true);
    engine::Transform& t = product.transform();
    killTransformTweens(t);
    // Keeping the world position makes the jump start where the product stood; its target is the
    // new parent's origin.
    product.gameObject().setParent(_objCarryingPos ? _objCarryingPos.get() : &gameObject(),
                                   engine::KeepWorldPosition::Yes);
    auto paid = [self = engine::Handle<Customer>(this)] {
        if (!self) return;
        // Payment comes first: without tweens, `Leave` arrives and returns the customer to its
        // pool within the same call.
        self->GiveCoins();
        self->Leave();
    };
    if (engine::Tweens* tweens = engine::Tweens::current())
        tweens->localJump(t, {0, 0, 0}, kBuyJumpHeight, 1, kBuyJumpSeconds).onComplete(paid);
    else
        paid();
}

void Customer::GiveCoins() {
    const double price = _curSellPrice();
    ResourceManager::Ins()->AddEarn(ResourceSaveId::Cash, price, ResourceSource::AutoSell);
    if (CustomerManager* m = manager(); m && m->room && m->room->roomSO())
        SalesCounter::Add(m->room->roomSO()->roomId, price);
    const engine::Vec3 at = transform().position() + 5.f * engine::upAxis() - 2.f * engine::rightAxis();
    FloatingTextManager::Ins()->SpawnTextAtPos<FloatingText3D>("+" + ResourceFormat::Format(price), at, 2, 1,
                                                              kGainGreen, 5.f);
}

void Customer::Leave() {
    CustomerManager* m = manager();
    // Leaving the line comes before the walk, otherwise `RefreshLine` would send this customer
    // back to a place in it.
    if (m) m->RemoveCustomer(*this);
    engine::GameObject* leave = m ? m->leavePos() : nullptr;
    // With no leave position a waiting customer is already at its target, so it goes back to the
    // pool at once.
    const engine::Vec3 target = leave ? leave->transform().position() : transform().position();
    MoveToPos(target, [self = engine::Handle<Customer>(this)] {
        if (!self) return;
        killTransformTweens(self->transform());
        PoolDestroy(self->gameObject());
    });
}

// `_manager` is left alone, as `SpawnCustomer` sets it on each spawn.
void Customer::ResetObj() {
    PoolObj::ResetObj();
    if (engine::Animator* anim = animator()) anim->setBool(_carryingAnimHash, false);
    _curProduct.reset();
    _onArrive = nullptr;
    isWaiting = true;
}

void Customer::SetManager(CustomerManager& manager) { _manager = manager; }

void Customer::bindFields(engine::FieldBinder<Customer>& fields) {
    fields.field("_moveSpeed", &Customer::_moveSpeed)
        .field("_objCarryingPos", &Customer::_objCarryingPos);
}

}  // namespace game
