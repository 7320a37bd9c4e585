/*
 * Moves a worker by steering its navigation agent and watching how the remaining distance shrinks.
 * WalkToPos starts a walk and resets its progress record; onUpdate then judges that record each
 * frame and ends the walk through arrive, or interrupts it through standAside and later resumes
 * it. During such a pause _haveDestination stays true while _yieldUntil is above 0, so the walk
 * still counts as under way. Times are the world's game time.
 */
#include "game/ai/ai_mover.h"

#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_upgrade_lookup.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "game/ai/engine_adapters.h"
#include "game/rooms/room_upgrade.h"

#include <limits>

namespace game {
namespace {
constexpr std::string_view kWalking = "Walking";
}  // namespace

// The shoes come last because setShoesUpgrade writes the speed to agent and animator at once;
// either one taken later would miss it until the next upgrade.
void AI_Mover::onCreate() {
    if (!_agent)
        if (engine::NavAgent* agent = getComponent<engine::NavAgent>())
            _agent = std::make_unique<NavAgentWalker>(*agent);
    if (!_anim)
        if (engine::Animator* animator = gameObject().getComponentInChildren<engine::Animator>())
            _anim = std::make_unique<AnimatorParams>(*animator);
    // A worker built in code may have been given its upgrade already; an authored one is
    // inside its room.
    if (!_shoesUpgrade && gameObject().getComponentInParent<Room>(engine::IncludeInactive::Yes))
        if (RoomUpgrade* shoes = FindRoomUpgrade(gameObject(), RoomUpgradeType::Shoes))
            setShoesUpgrade(*shoes);
}

void AI_Mover::WalkToPos(engine::Vec3 targetPos, std::function<void()> onReachedDestination) {
    if (!_agent) {
        engine::log::error("AI_Mover has no navigation agent", name());
        return;
    }
    _agent->setEnabled(true);
    if (_anim) _anim->setBool(kWalking, true);
    _agent->setDestination(targetPos);
    _haveDestination = true;
    _walkStart = _closestSince = now();
    // Ends a pause left from an earlier walk, which would otherwise hold up the arrival checks of
    // this one.
    _yieldUntil = 0;
    _target = targetPos;
    // Infinity lets the first finite distance count as progress.
    _closest = std::numeric_limits<float>::infinity();
    _onReachedDestination = std::move(onReachedDestination);
    // Checked after the callback is stored, since arrive may call it right here, before WalkToPos
    // returns.
    if (_agent->stoppingDistance() >= glm::distance(transform().position(), _agent->destination())) arrive();
}

void AI_Mover::StopWalking() {
    if (_agent) _agent->setEnabled(false);
    if (_anim) _anim->setBool(kWalking, false);
    _haveDestination = false;
    // Other movers read this through IsYielding; left set, a stopped worker would still pass for
    // one standing aside.
    _yieldUntil = 0;
}

void AI_Mover::onUpdate() {
    if (!_haveDestination || !_agent) return;
    const double t = now();
    if (_yieldUntil > 0) {
        if (t < _yieldUntil) return;
        _yieldUntil = 0;
        _agent->setEnabled(true);
        _agent->setDestination(_target);
        if (_anim) _anim->setBool(kWalking, true);
        // Restarts only the stall clock. _closest is kept, so the resumed walk must beat its
        // earlier best distance to count as progress.
        _closestSince = t;
        return;
    }
    // Waiting for a path does not move _closestSince, so that time counts towards a stall.
    if (_agent->pathPending()) return;
    const float remaining = _agent->remainingDistance();
    if (remaining < kArrivalDistance) {
        arrive();
        return;
    }
    // With a best of 3.00, a distance of 2.99 changes nothing and 2.97 becomes the new best. Slow
    // approaches still count, as small steps add up against the unchanged best.
    if (remaining < _closest - kProgressStep) {
        _closest = remaining;
        _closestSince = t;
        return;
    }
    const double stalled = t - _closestSince;
    // With a radius of 0.35 the limit is 0.8: a walk stuck at 0.75 arrives after 1 s, one stuck at
    // 0.85 looks for a way out after 2 s.
    if (remaining < 2.f * _agent->radius() + kArrivalDistance) {
        if (stalled >= kBlockedArrivalSeconds) arrive();
    } else if (stalled >= kStalledSeconds) {
        if (anotherStandsAsideNear())
            _closestSince = t;  // the way is clearing: walk on
        else
            standAside(t);
    }
}

void AI_Mover::standAside(double t) {
    _agent->setEnabled(false);
    if (_anim) _anim->setBool(kWalking, false);
    _yieldUntil = t + kYieldSeconds;
}

// Height is ignored: an offset of (0.6, 3, 0.8) measures 1.0 and is near. The test of `near` keeps
// later movers from overwriting a find, and an inactive mover is skipped because its pause no
// longer runs down.
bool AI_Mover::anotherStandsAsideNear() {
    const engine::Vec3 at = transform().position();
    bool near = false;
    _movers.forEach(world(), [&](AI_Mover& other) {
        if (near || &other == this || !other.IsYielding() || !other.isActiveAndEnabled()) return;
        const engine::Vec3 d = other.transform().position() - at;
        near = glm::length(engine::Vec2(d.x, d.z)) < kStandAsideReach;
    });
    return near;
}

double AI_Mover::WalkSeconds() const { return _haveDestination ? now() - _walkStart : 0.0; }

engine::Vec3 AI_Mover::Destination() const { return _agent ? _agent->destination() : transform().position(); }

float AI_Mover::RemainingDistance() const {
    if (!_agent) return 0.f;
    return IsYielding() ? glm::distance(transform().position(), _agent->destination()) : _agent->remainingDistance();
}

double AI_Mover::now() const { return world().time().time; }

// Stopping comes before the callback; done after it, it would cancel a walk the callback had just
// started.
void AI_Mover::arrive() {
    StopWalking();
    // Taken out first: the callback may start the next walk with a callback of its own.
    std::function<void()> reached = std::move(_onReachedDestination);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onReachedDestination = nullptr;
    if (reached) reached();
}

void AI_Mover::setShoesUpgrade(RoomUpgrade& shoes) {
    // Unsubscribing first keeps an old upgrade from driving the speed, and leaves a single
    // subscription when the same one is set again.
    if (_shoesUpgrade) _shoesUpgrade->onUpgrade.remove(this, &AI_Mover::RefreshSpeed);
    _shoesUpgrade = &shoes;
    shoes.onUpgrade.add(this, &AI_Mover::RefreshSpeed);
    RefreshSpeed();
}

void AI_Mover::RefreshSpeed() {
    if (!_shoesUpgrade) return;
    const UpgradeData* current = _shoesUpgrade->GetCurUpData();  // logs a missing step
    if (!current) return;
    // Set before the first level is checked, so a bad first value affects only the animation.
    if (_agent) _agent->setSpeed(current->value);
    const UpgradeData* first = _shoesUpgrade->GetUpgradeAtIndex(0);
    if (!first || first->value <= 0.f) {
        engine::log::error("Shoes upgrade has no positive first value; walk animation speed kept", name());
        return;
    }
    // A current value of 3 over a first value of 2 gives 1.5.
    if (_anim) _anim->setFloat("MoveSpeed", current->value / first->value);
}

}  // namespace game
