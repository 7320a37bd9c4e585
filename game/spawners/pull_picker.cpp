/*
 * Takes a pull from claim to product. ManuelAdd claims the object and, if the object wants it,
 * first moves the worker into place; attach then starts the effects, tells the object and gives it
 * to the mover. OnFinish stops the effects, passes the product to the worker's stack, switches the
 * mover off and runs the caller's callback. The current object stays set from claim to finish,
 * which lets a late snap tween check that its pull still stands.
 */
#include "game/spawners/pull_picker.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/scene_files/template_ref.h"
#include "engine/log/log.h"
#include "engine/render/particle_burst.h"
#include "engine/tween/tweens.h"
#include "game/spawners/base_pull_object.h"
#include "game/production/product_obj.h"
#include "game/production/product_stack.h"
#include "game/spawners/pull_move_cont.h"

namespace game {

void PullPickerGrassOut::OnPullStart() {
    if (engine::ParticleBurst* part = grassOutPart.get()) part->size = pullingRange;
}

void PullPickerGrassOut::OnPullFinish() {
    if (engine::ParticleBurst* part = grassOutPart.get()) part->size = idleRange;
}

void BasePullObjectPicker::onCreate() {
    _pickerAr.clear();
    // Inactive effects are collected too, so one that is switched on later still gets its start
    // and finish calls.
    for (IPullPicker* effect :
         gameObject().getComponentsInChildren<IPullPicker>(engine::IncludeInactive::Yes))
        _pickerAr.emplace_back(effect);
}

BasePullObject* BasePullObjectPicker::curObject() const {
    return _curObject.get();
}

engine::Transform* BasePullObjectPicker::HoldParent() const {
    engine::GameObject* hand = holdParent.get();
    return hand ? &hand->transform() : nullptr;
}

// False means the object is already claimed, and the callback is dropped. True means claimed,
// though attaching may still wait for the snap move.
bool BasePullObjectPicker::ManuelAdd(BasePullObject& newObject, std::function<void()> onPullFinish) {
    if (newObject.IsPulling) return false;
    _onPullFinish = std::move(onPullFinish);
    _curObject = newObject;
    // Set before the snap move, so a second picker is refused while this worker is still on its
    // way.
    newObject.IsPulling = true;

    engine::GameObject* root = charPivotPosition.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!newObject.SnapPosition() || !root || !tweens) {
        attach(newObject);
        return true;
    }
    engine::Transform& rootTr = root->transform();
    // The worker turns to the identity rotation, facing the forward axis, so standing back along
    // that axis puts the pivot straight ahead. Its own height is kept.
    engine::Vec3 target = newObject.PivotPosition() - engine::forwardAxis() * kSnapBackDistance;
    target.y = rootTr.position().y;
    tweens->rotate(rootTr, engine::Quat(1, 0, 0, 0), kSnapTurnDuration);
    tweens->move(rootTr, target, kSnapMoveDuration)
        .onComplete([self = engine::Handle<BasePullObjectPicker>(this),
                     object = engine::Handle<BasePullObject>(newObject)] {
            BasePullObjectPicker* picker = self.get();
            BasePullObject* pulled = object.get();
            // The pull may have ended or given way to another during the move, and then this
            // object must not be attached.
            if (picker && pulled && picker->_curObject == pulled) picker->attach(*pulled);
        });
    return true;
}

void BasePullObjectPicker::attach(BasePullObject& object) {
    for (const auto& effect : _pickerAr)
        if (IPullPicker* e = effect.get()) e->OnPullStart();
    object.OnPullStart(*this);
    if (BasePullMoveCont* mover = PullMoveCont.get()) mover->SetTarget(object);
}

void BasePullObjectPicker::OnFinish() {
    for (const auto& effect : _pickerAr)
        if (IPullPicker* e = effect.get()) e->OnPullFinish();
    if (BasePullObject* object = _curObject.get())
        if (engine::GameObject* product = object->SpawnProduct()) {
            ProductObj* obj = product->getComponent<ProductObj>();
            ProductStack* hands = productStack.get();
            if (obj && hands)
                hands->SetProductObj(*obj);
            else
                engine::log::error("BasePullObjectPicker could not hand the pulled product over", name());
        }
    if (BasePullMoveCont* mover = PullMoveCont.get()) mover->SetActive(false);
    _curObject.reset();
    // The object and the callback are both cleared before the call, so the callback can start the
    // next pull with ManuelAdd.
    std::function<void()> onFinish = std::move(_onPullFinish);
    _onPullFinish = nullptr;
    if (onFinish) onFinish();
}

void BasePullObjectPicker::bindFields(engine::FieldBinder<BasePullObjectPicker>& fields) {
    // The effects are not bound as data, because onCreate finds them among the children.
    fields.field("holdParent", &BasePullObjectPicker::holdParent)
        .field("charPivotPosition", &BasePullObjectPicker::charPivotPosition)
        .field("PullMoveCont", &BasePullObjectPicker::PullMoveCont)
        .field("productStack", &BasePullObjectPicker::productStack);
}

void PullPickerGrassOut::bindFields(engine::FieldBinder<PullPickerGrassOut>& fields) {
    fields.field("grassOutPart", &PullPickerGrassOut::grassOutPart)
        .field("pullingRange", &PullPickerGrassOut::pullingRange)
        .field("idleRange", &PullPickerGrassOut::idleRange);
}

}  // namespace game
