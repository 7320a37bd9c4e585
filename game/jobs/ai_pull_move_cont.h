#pragma once
// Walks a worker backwards while it pulls: each frame the worker faces the pulled object and
// steps back at the pull speed times the object's speed factor, so one pull of the object's
// maximum distance takes about the room's `Tools` seconds (or `_fixedDuration`). From the
// (`_pullCountBeforeTired` + 1)-th pull on, the tiredness effect shows while pulling. Sets the
// animator bool "Pulling" and float "PullSpeed", and drives the worker's progress badge.
//
// The step back is taken in equal slices of at most `kMoveSlice` game seconds, each at the
// speed factor of the rate it starts from, so a long frame covers the same ground as the
// short frames it stands for (one slice a frame at the default step). The pull ends in the
// slice that completes it, in that frame whatever the update order; the rest of the frame is
// not walked. Each slice's horizontal length is handed to the pulled object, whose progress is
// their sum: with the constant pull curve a pull ends in the frame that reaches the Tools
// seconds at any frame length.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/spawners/pull_move_cont.h"

namespace engine {
class Animator;
class ParticleBurst;
}  // namespace engine

namespace game {

class RoomUpgrade;
class Timer;

class AI_PullMoveCont : public BasePullMoveCont {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_PullMoveCont>& fields);
    static constexpr float kMoveSlice = 1.f / 60.f;

    bool _useFixedDuration = false;
    float _fixedDuration = 5;
    int _pullCountBeforeTired = 3;
    engine::Handle<engine::ParticleBurst> _tearPart;  // optional tiredness effect
    engine::Handle<engine::Animator> _animator;       // the worker's animator below it, when not set

    bool IsMoving() const override { return _isMoving; }
    void SetTarget(BasePullObject& pullObject) override;
    BasePullObject* GetPullObject() const override;
    void SetActive(bool isActive) override;
    float GetPullSpeed() const override { return _pullSpeed; }

    void RefreshSpeed();
    // The room's `Tools` upgrade (found above the worker on creation unless set); the pull
    // duration follows its upgrades from now on.
    void setToolUpgrade(RoomUpgrade& upgrade);
    int curPullCount() const { return _curPullCount; }
    float targetDuration() const { return _targetDuration; }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    engine::Handle<BasePullObject> curPullObj;
    bool _isMoving = false;
    float _pullSpeed = 3;
    int _curPullCount = 0;
    engine::Handle<Timer> _timer;
    RoomUpgrade* _toolUpgrade = nullptr;  // room records live for the run
    float _targetDuration = 5;
};

}  // namespace game
