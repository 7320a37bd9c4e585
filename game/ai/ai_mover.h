#pragma once
// Walks a worker over the navigation mesh to a point and calls back on arrival: at once when
// the point lies within the agent's stopping distance, else in the first frame the agent has
// a path and less than 0.1 units to go. Sets the animator bool "Walking" while under way and
// the float "MoveSpeed" to the walking speed over that of the room's first `Shoes` level.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "game/ai/ai_anim_params.h"
#include "game/ai/ai_walker.h"

#include <functional>
#include <memory>

namespace game {

class RoomUpgrade;

class AI_Mover : public engine::Component {
public:
    static constexpr float kArrivalDistance = 0.1f;

    // Replaces any earlier walk and its callback.
    void WalkToPos(engine::Vec3 targetPos, std::function<void()> onReachedDestination);
    // Stops the agent; a stored callback stays until the next arrival or walk.
    void StopWalking();
    bool IsWalking() const { return _haveDestination; }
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

    std::unique_ptr<AI_Walker> _agent;
    std::unique_ptr<AI_AnimParams> _anim;
    std::function<void()> _onReachedDestination;
    bool _haveDestination = false;
    RoomUpgrade* _shoesUpgrade = nullptr;
};

}  // namespace game
