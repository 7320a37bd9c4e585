/*
 * Runs the common course of a pull: OnPullStart records the picker and where it stands,
 * GetCurPullRate turns distance into progress, and FinishIfComplete ends the pull through
 * OnPullFinish. OnPullStart does not set IsPulling, so the completion test does nothing until the
 * caller has set it. Subclasses hook in through the stick and release events.
 */
#include "game/spawners/base_pull_object.h"

#include "engine/object/game_object.h"
#include "game/pools/pool_instantiate.h"
#include "game/production/fruit_skin_manager.h"
#include "game/production/product_obj.h"
#include "game/spawners/pull_picker.h"
#include "game/room_sfx/room_sfx_manager.h"

namespace game {

float HorizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(b.x - a.x, b.z - a.z));
}

void BasePullObject::onCreate() {
    _skinManager = getComponent<FruitSkinManager>();
    _roomSFX_Manager = gameObject().getComponentInParent<RoomSFX_Manager>(engine::IncludeInactive::Yes);
}

BasePullObjectPicker* BasePullObject::attachedPicker() const {
    return _attachedPullCont.get();
}

engine::Vec3 BasePullObject::PivotPosition() const {
    return transform().position();
}

float BasePullObject::GetCurPullRate() const {
    const BasePullObjectPicker* picker = _attachedPullCont.get();
    const float maxDistance = GetMaxPullDistance();
    if (!picker) return 0.f;
    // No distance to pull over: the pull is complete as soon as it starts.
    if (maxDistance <= 0.f) return 1.f;
    // With a maximum distance of 2, steps summing to 1.5 give a rate of 0.75.
    if (_pulledSummed) return float(_pulledDistance / double(maxDistance));
    return HorizontalDistance(_pullStartPos, picker->transform().position()) / maxDistance;
}

void BasePullObject::onUpdate() {
    FinishIfComplete();
}

bool BasePullObject::FinishIfComplete() {
    if (!IsPulling || !_attachedPullCont || GetCurPullRate() < kCompleteRate) return false;
    OnPullFinish();
    return true;
}

void BasePullObject::AddPulledDistance(double horizontal) {
    _pulledDistance += horizontal;
    _pulledSummed = true;
}

void BasePullObject::OnPullStart(BasePullObjectPicker& picker) {
    _pullStartPos = picker.transform().position();
    // Clears the previous pull's sum, which would otherwise count towards this one. All the state
    // is set before OnStickEvent, because overrides read the attached picker.
    _pulledDistance = 0;
    _pulledSummed = false;
    _attachedPullCont = picker;
    OnStickEvent();
}

void BasePullObject::OnPullFinish() {
    // Cleared before the picker is told, so a completion test reached from its callback returns
    // false and cannot end the pull twice. The picker's handle stays set after the pull, so
    // IsPulling is what marks a pull as running.
    IsPulling = false;
    if (BasePullObjectPicker* picker = _attachedPullCont.get()) picker->OnFinish();
    OnReleaseEvent();
}

engine::GameObject* BasePullObject::SpawnProduct() {
    const engine::GameObject* prf = productPref.get();
    if (!prf) return nullptr;
    const engine::Vec3 pos = transform().position();
    if (RoomSFX_Manager* sound = _roomSFX_Manager.get()) sound->PlaySFX_AtPos(pullSFX_Id, pos, 1.f);
    engine::GameObject& product = PoolInstantiate(*prf, pos, engine::Quat(1, 0, 0, 0));
    // The skin and golden state are passed on only when both the object and its product have a
    // skin manager.
    if (const FruitSkinManager* skin = _skinManager.get())
        if (ProductObj* obj = product.getComponent<ProductObj>())
            if (FruitSkinManager* productSkin = obj->SkinManager())
                productSkin->SetSkin(skin->CurFruitId(), skin->CurGoldenObjState());
    product.transform().setPosition(pos);
    return &product;
}

}  // namespace game
