/*
 * Ties a component to its object and world. The accessors forward to the owning object and need an
 * attachment, while setEnabled and the calls that stop routines check for one first. Routines are
 * filed under the component's id, which lets them be stopped together.
 */
#include "engine/object/component.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {

Component::Component(const Component& other)
    : Object(other), _copier(other._copier), _enabled(other._enabled) {}

Component::~Component() = default;

uint32_t Component::assignClassIndex() const {
    static std::unordered_map<const std::type_info*, uint32_t> indices;
    // The number is computed before the insertion, so the first class gets 1 and 0 stays free to
    // mean unassigned. A class already listed keeps its number.
    _classIndex = indices.try_emplace(&typeid(*this), uint32_t(indices.size() + 1)).first->second;
    return _classIndex;
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

World& Component::world() const {
    return *_gameObject->world();
}

const std::string& Component::name() const {
    return _gameObject->name();
}

void Component::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_created || _destroyed) return;
    World* w = _gameObject->world();
    if (!w) return;
    if (enabled) {
        // Under an inactive object only the flag changes.
        if (_gameObject->activeInHierarchy()) w->enableComponent(*this);
    } else {
        w->disableComponent(*this);
    }
}

// True between onEnable and onDisable, so under an inactive object it can be false while enabled()
// is true.
bool Component::isActiveAndEnabled() const {
    return _enabledCalled;
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!_enabledCalled) {
        log::error("Routine not started: the component is not active", _gameObject ? name() : "");
        return {};
    }
    return world().routines().start(std::move(routine), id().key());
}

void Component::stopRoutine(RoutineHandle routine) {
    if (_gameObject && _gameObject->world()) world().routines().stop(routine);
}

void Component::stopAllRoutines() {
    if (_gameObject && _gameObject->world()) world().routines().stopOwnedBy(id().key());
}

bool Component::isRoutineRunning(RoutineHandle routine) const {
    return _gameObject && _gameObject->world() && world().routines().isRunning(routine);
}

// The base versions mark the phase unused so the world stops calling it.
void Component::onUpdate() {
    // An override that calls this base version sets the bit too, and so drops out of the phase.
    _unusedPhases |= phaseBit(Phase::Update);
}
void Component::afterUpdate() {
    _unusedPhases |= phaseBit(Phase::AfterUpdate);
}
void Component::onPhysicsStep() {
    _unusedPhases |= phaseBit(Phase::Physics);
}

}  // namespace engine
