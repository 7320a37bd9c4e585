/*
 * Steps a worker backwards while it pulls an object and reports the ground covered to that object
 * as progress. SetTarget stores the object and enables the component; onUpdate then turns, steps
 * and reports until the object completes the pull. SetActive(false) drops the object, counts the
 * pull and stops the updates. The pull duration comes from the fixed field or the room's tool
 * upgrade, and RefreshSpeed reads it again when that upgrade changes.
 */
#include "game/jobs/ai_pull_move_cont.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/anim/animator.h"
#include "engine/object/world.h"
#include "engine/render/particle_burst.h"
#include "game/spawners/base_pull_object.h"
#include "game/production/timer.h"
#include "game/rooms/room_upgrade.h"
#include "game/rooms_scene/room_upgrade_lookup.h"

#include <algorithm>
#include <cmath>

namespace game {

BasePullObject* AI_PullMoveCont::GetPullObject() const {
    return curPullObj.get();
}

void AI_PullMoveCont::onCreate() {
    _timer = gameObject().getComponentInChildren<Timer>(engine::IncludeInactive::Yes);
    if (!_animator)
        _animator = gameObject().getComponentInChildren<engine::Animator>(engine::IncludeInactive::Yes);
    if (!_toolUpgrade)
        if (RoomUpgrade* upgrade = FindRoomUpgrade(gameObject(), RoomUpgradeType::Tools))
            setToolUpgrade(*upgrade);
    RefreshSpeed();
    // Updates stay off until SetTarget. SetActive(false) would not do here, because it also counts
    // a finished pull.
    setEnabled(false);
}

void AI_PullMoveCont::onDestroy() {
    // The upgrade record outlives the worker, so a subscription left behind would call a destroyed
    // component.
    if (_toolUpgrade) _toolUpgrade->onUpgrade.remove(this, &AI_PullMoveCont::RefreshSpeed);
}

void AI_PullMoveCont::setToolUpgrade(RoomUpgrade& upgrade) {
    // Removing the old subscription first keeps just one, even when the same upgrade is set twice.
    if (_toolUpgrade) _toolUpgrade->onUpgrade.remove(this, &AI_PullMoveCont::RefreshSpeed);
    _toolUpgrade = &upgrade;
    upgrade.onUpgrade.add(this, &AI_PullMoveCont::RefreshSpeed);
    RefreshSpeed();
}

// Changes the duration only. `_pullSpeed` is computed in SetTarget, so an upgrade bought during a
// pull takes effect with the next one. With no upgrade data the last duration stays, 5 at first.
void AI_PullMoveCont::RefreshSpeed() {
    if (_useFixedDuration) {
        _targetDuration = _fixedDuration;
        return;
    }
    if (_toolUpgrade)
        if (const UpgradeData* step = _toolUpgrade->GetCurUpData()) _targetDuration = step->value;
}

void AI_PullMoveCont::SetTarget(BasePullObject& pullObject) {
    curPullObj = pullObject;
    SetActive(true);
    // Computed after SetActive, which has just refreshed the duration. A distance of 6 over 3
    // seconds gives speed 2; a duration of zero or less gives speed 0 instead of a division by
    // zero.
    _pullSpeed = _targetDuration > 0.f ? pullObject.GetMaxPullDistance() / _targetDuration : 0.f;
    if (engine::Animator* anim = _animator.get()) anim->setFloat("PullSpeed", _pullSpeed);
    if (Timer* timer = _timer.get()) timer->StartTimer();
}

void AI_PullMoveCont::SetActive(bool isActive) {
    if (engine::Animator* anim = _animator.get()) anim->setBool("Pulling", isActive);
    setEnabled(isActive);
    _isMoving = isActive;
    if (!isActive) {
        curPullObj.reset();
        ++_curPullCount;
        if (Timer* timer = _timer.get()) timer->StopTimer();
    }
    RefreshSpeed();
}

void AI_PullMoveCont::onUpdate() {
    BasePullObject* object = curPullObj.get();
    if (!object) return;
    engine::Transform& t = transform();
    if (object->SnapPosition()) {
        t.setRotation(engine::Quat(1, 0, 0, 0));
    } else {
        engine::Vec3 toPivot = object->PivotPosition() - t.position();
        toPivot.y = 0;
        // With the height dropped the worker turns only about the vertical axis. Standing on the
        // pivot it keeps its rotation, since a zero vector cannot be normalized.
        if (glm::length(toPivot) >= 0.00001f) t.setRotation(engine::lookRotation(glm::normalize(toPivot)));
    }
    if (engine::ParticleBurst* tear = _tearPart.get()) {
        // The count rises when a pull ends, so with a limit of 3 the first three pulls run at
        // counts 0 to 2 without the effect, and the fourth runs at 3 and plays it.
        if (_curPullCount < _pullCountBeforeTired) {
            if (tear->isPlaying()) tear->stop();
        } else if (!tear->isPlaying()) {
            tear->play();
        }
    }
    const float frameTime = world().time().deltaTime;
    // The small subtraction keeps rounding from adding a slice: a frame of 1/60 s gives
    // ceil(0.999) = 1, and one of 0.05 s gives ceil(2.999) = 3. A zero frame time still gives one
    // slice.
    const int slices = std::max(1, int(std::ceil(frameTime / kMoveSlice - 1e-3f)));
    float rate = 0.f;
    for (int i = 0; i < slices; ++i) {
        engine::Vec3 dir = object->DirectionOverride(-t.forward());
        if (glm::length(dir) >= 0.00001f) dir = glm::normalize(dir);
        rate = object->GetCurPullRate();
        const float speed = _pullSpeed * object->GetCurSpeedFactor(rate);
        t.setPosition(t.position() + dir * speed * (frameTime / float(slices)));
        // Height does not count as progress: a direction of (0.6, 0.8, 0) adds only 0.6 of the
        // step's length.
        object->AddPulledDistance(double(speed) * double(frameTime) / slices * std::hypot(double(dir.x), double(dir.z)));
        // The finish hands the product over and lets go of the object: nothing more to do here.
        if (object->FinishIfComplete()) return;
    }
    if (Timer* timer = _timer.get()) timer->UpdateTimer(rate);
}

void AI_PullMoveCont::bindFields(engine::FieldBinder<AI_PullMoveCont>& fields) {
    fields.field("_useFixedDuration", &AI_PullMoveCont::_useFixedDuration)
        .field("_fixedDuration", &AI_PullMoveCont::_fixedDuration)
        .field("_pullCountBeforeTired", &AI_PullMoveCont::_pullCountBeforeTired)
        .field("_tearPart", &AI_PullMoveCont::_tearPart)
        .field("_animator", &AI_PullMoveCont::_animator);
}

}  // namespace game
