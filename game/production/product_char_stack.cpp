/*
 * Moves a product into a character's hands with a routine that places it anew each frame, then
 * parents it to the hand anchor. SetProductObj starts the routine and RemoveProduct stops it
 * before detaching. The product is held by handle and looked up again after each wait, since it
 * may be gone by then.
 */
#include "game/production/product_char_stack.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"

namespace game {

const int ProductCharStack::CarryAnim = engine::Animator::hash("Carrying");

void ProductCharStack::SetProductObj(ProductObj& productObj) {
    if (engine::Animator* anim = charAnim.get()) anim->setBool(CarryAnim, true);
    startRoutine(JumpUpdate(engine::Handle<ProductObj>(productObj)));
}

ProductObj* ProductCharStack::RemoveProduct() {
    if (engine::Animator* anim = charAnim.get()) anim->setBool(CarryAnim, false);
    // The routine must end before the product is detached, or it would go on moving it and parent
    // it to the hands again.
    stopAllRoutines();
    return ProductStack::RemoveProduct();
}

engine::Routine ProductCharStack::JumpUpdate(engine::Handle<ProductObj> product) {
    ProductObj* obj = product.get();
    if (!obj || obj->gameObject().isDestroying()) co_return;
    _productObj = product;
    // Ends tweens left from an earlier move, which would compete with the position set here each
    // frame.
    killTransformTweens(obj->transform());

    const Offsets offsets = offsetsFor(*obj);
    const engine::Vec3 start = obj->transform().position();
    if (engine::Tweens* tweens = engine::Tweens::current(); tweens && obj->RotateCollect())
        tweens->rotate(obj->transform(), engine::Vec3(0, 0, kSpinDegrees), kFlightSeconds,
                       engine::RotateMode::LocalAxisAdd);

    float elapsed = 0;
    while (elapsed < kFlightSeconds) {
        obj = product.get();
        if (!obj) co_return;
        const engine::Transform& hands = anchor().transform();
        // Worked out every frame, so the path bends towards hands that move or turn during the
        // flight.
        const engine::Vec3 end = hands.position() + hands.rotation() * offsets.position;
        // The curve passes halfway to its control point: with start and end level, the raise of 2
        // lifts the product 1 at t = 0.5.
        const engine::Vec3 control = start + (end - start) * 0.5f + kArcHeight * engine::upAxis();
        const float t = elapsed / kFlightSeconds;
        const float u = 1 - t;
        obj->transform().setPosition(u * u * start + 2 * u * t * control + t * t * end);
        co_await engine::nextFrame();
        elapsed += world().time().deltaTime;
    }

    obj = product.get();
    if (!obj) co_return;
    // The spin must not run on into the local rotation set below.
    killTransformTweens(obj->transform());
    obj->gameObject().setParent(&anchor(), engine::KeepWorldPosition::Yes);
    // The loop stops short of t = 1: frames of 0.125 s give t = 0, 0.42 and 0.83. This line closes
    // the remaining gap.
    obj->transform().setLocalPosition(offsets.position);
    if (engine::Tweens* tweens = engine::Tweens::current())
        tweens->localRotate(obj->transform(), offsets.rotation, kTurnSeconds);
    else
        obj->transform().setLocalRotation(offsets.rotation);
}

void ProductCharStack::bindFields(engine::FieldBinder<ProductCharStack>& fields) {
    fields.field("stackPosParent", &ProductCharStack::stackPosParent)
        .field("charAnim", &ProductCharStack::charAnim);
}

}  // namespace game
