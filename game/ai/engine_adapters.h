#pragma once
// The engine's navigation agent and animator as the mover and sleep indicator see them.
// Both hold handles: a deleted agent or animator makes them do nothing.

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"  // nav_agent.h reads a Handle<NavSurface> inline
#include "engine/object/handle.h"
#include "game/ai/ai_anim_params.h"
#include "game/ai/ai_walker.h"

namespace game {

class NavAgentWalker : public AI_Walker {
public:
    explicit NavAgentWalker(engine::NavAgent& agent) : _agent(agent) {}

    void setEnabled(bool enabled) override;
    void setDestination(engine::Vec3 target) override;
    engine::Vec3 destination() const override;
    float stoppingDistance() const override;
    float radius() const override;
    float remainingDistance() const override;
    bool pathPending() const override;
    void setSpeed(float unitsPerSecond) override;

private:
    engine::Handle<engine::NavAgent> _agent;
};

class AnimatorParams : public AI_AnimParams {
public:
    explicit AnimatorParams(engine::Animator& animator) : _animator(animator) {}

    void setBool(std::string_view name, bool value) override;
    void setFloat(std::string_view name, float value) override;

private:
    engine::Handle<engine::Animator> _animator;
};

}  // namespace game
