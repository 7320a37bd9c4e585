#pragma once
// Walks a worker over the navigation mesh to a point and calls back on arrival: at once when
// the point lies within the agent's stopping distance, else in the first frame the agent has
// a path and less than 0.1 units to go. Sets the animator bool "Walking" while under way and
// the float "MoveSpeed" to the walking speed over that of the room's first `Shoes` level.
//
// Two walking agents bound for points closer than their two radii push each other off and
// neither ever gets within 0.1 of its point. So a walk also arrives once the agent is within
// two radii plus 0.1 of its point and has come no closer for `kBlockedArrivalSeconds` of
// game time: the other agent is standing in the way, and the worker works from where it is.
//
// Farther off, two agents can pin each other against a wall or a machine's corner for good
// (each one's only way on is through the other). A walk that has come no closer for
// `kStalledSeconds` steps out of the crowd for `kYieldSeconds`, standing still while the other
// walks past, then walks on. Only one of the walkers held up together stands aside: a stalled
// walk with another mover standing aside within `kStandAsideReach` walks on instead, through
// the room the other made. (Two that stood aside together would come back together and stall
// again, for good.)

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/kept_search.h"
#include "game/ai/ai_anim_params.h"
#include "game/ai/ai_walker.h"

#include <functional>
#include <memory>

namespace game {

class RoomUpgrade;

class AI_Mover : public engine::Component {
public:
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr double kBlockedArrivalSeconds = 1.0;
    static constexpr float kProgressStep = 0.02f;  // what counts as coming closer
    static constexpr double kStalledSeconds = 2.0;
    static constexpr double kYieldSeconds = 1.0;
    static constexpr float kStandAsideReach = 1.5f;  // two workers pinning each other stand 0.7 apart

    // Replaces any earlier walk and its callback.
    void WalkToPos(engine::Vec3 targetPos, std::function<void()> onReachedDestination);
    // Stops the agent; a stored callback stays until the next arrival or walk.
    void StopWalking();
    bool IsWalking() const { return _haveDestination; }
    // Standing aside for another agent during a walk.
    bool IsYielding() const { return _yieldUntil > 0; }
    // Game seconds since the current walk began; 0 when not walking.
    double WalkSeconds() const;
    // Where the current walk goes (the point moved onto walkable ground) and how far it still
    // is: along the path, or straight while standing aside (out of the crowd, without a path).
    engine::Vec3 Destination() const;
    float RemainingDistance() const;
    // Agent speed from the current `Shoes` value; runs on each `Shoes` upgrade.
    void RefreshSpeed();

    // Takes the navigation agent on the worker and the animator below it, unless set already.
    void onCreate() override;
    void setAgent(std::unique_ptr<AI_Walker> agent) { _agent = std::move(agent); }
    void setAnimator(std::unique_ptr<AI_AnimParams> anim) { _anim = std::move(anim); }
    // The room's `Shoes` upgrade; the mover follows its upgrades from now on. Upgrades are
    // parts of room records, which live for the whole run.
    void setShoesUpgrade(RoomUpgrade& shoes);

    void onUpdate() override;

private:
    void arrive();
    void standAside(double now);
    bool anotherStandsAsideNear();
    double now() const;

    std::unique_ptr<AI_Walker> _agent;
    std::unique_ptr<AI_AnimParams> _anim;
    std::function<void()> _onReachedDestination;
    bool _haveDestination = false;
    double _walkStart = 0;
    float _closest = 0;  // the least remaining distance of this walk so far
    double _closestSince = 0;
    double _yieldUntil = 0;  // 0: not yielding
    engine::Vec3 _target{0, 0, 0};
    RoomUpgrade* _shoesUpgrade = nullptr;
    engine::KeptSearch<AI_Mover> _movers;  // the movers of the world, for one standing aside near
};

}  // namespace game
