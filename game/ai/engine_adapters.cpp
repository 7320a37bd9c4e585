/*
 * Fits the engine's navigation agent and animator to the interfaces the AI components use. The
 * component is fetched from its handle on each call; once it is gone, writes do nothing and reads
 * return a fallback.
 */
#include "game/ai/engine_adapters.h"

#include <limits>

namespace game {

void NavAgentWalker::setEnabled(bool enabled) {
    if (engine::NavAgent* a = _agent.get()) a->setEnabled(enabled);
}

void NavAgentWalker::setDestination(engine::Vec3 target) {
    if (engine::NavAgent* a = _agent.get()) a->setDestination(target);
}

engine::Vec3 NavAgentWalker::destination() const {
    const engine::NavAgent* a = _agent.get();
    // An infinitely far destination keeps WalkToPos from taking a lost agent as already within
    // stopping distance.
    return a ? a->destination() : engine::Vec3(std::numeric_limits<float>::infinity());
}

float NavAgentWalker::stoppingDistance() const {
    const engine::NavAgent* a = _agent.get();
    return a ? a->stoppingDistance : 0.f;
}

float NavAgentWalker::radius() const {
    const engine::NavAgent* a = _agent.get();
    return a ? a->radius : 0.f;
}

float NavAgentWalker::remainingDistance() const {
    const engine::NavAgent* a = _agent.get();
    // Infinity is neither an arrival nor progress in AI_Mover::onUpdate, whereas 0 would end the
    // walk as reached.
    return a ? a->remainingDistance() : std::numeric_limits<float>::infinity();
}

bool NavAgentWalker::pathPending() const {
    const engine::NavAgent* a = _agent.get();
    // False for a lost agent, so the mover goes on to its distance checks.
    return a && a->pathPending();
}

void NavAgentWalker::setSpeed(float unitsPerSecond) {
    if (engine::NavAgent* a = _agent.get()) a->speed = unitsPerSecond;
}

void AnimatorParams::setBool(std::string_view name, bool value) {
    if (engine::Animator* a = _animator.get()) a->setBool(name, value);
}

void AnimatorParams::setFloat(std::string_view name, float value) {
    if (engine::Animator* a = _animator.get()) a->setFloat(name, value);
}

}  // namespace game
