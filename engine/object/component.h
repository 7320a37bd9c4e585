#pragma once
// The base of every behaviour attached to a game object.
//
// Lifecycle, dispatched by the World in this order (see docs/ARCHITECTURE.md):
//   onCreate       once, when the object is first active in a live scene
//   onEnable       each time the component becomes enabled and its object active
//   onFirstFrame   once, at the first-frame phase after it was first enabled
//   onUpdate       every frame while enabled, after its first frame
//   afterUpdate    every frame, after every component's onUpdate
//   onPhysicsStep  at each fixed physics step
//   onTrigger*/onCollision*  contacts reported by the physics step
//   onDisable      when disabled, deactivated or destroyed while enabled
//   onDestroy      once, when destroyed (deferred to the end of the frame)
// A component that does not override onUpdate, afterUpdate or onPhysicsStep costs nothing
// in that phase after its first call. Routines started by a component stop when it is
// disabled or destroyed.

#include "engine/object/handle.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component;

// The component as a T, or null: what dynamic_cast answers, without its cost after the first
// time. The answer depends only on the component's class, so it is kept per class (a small
// number each class gets on first use) and per T, and a T derived from Component is reached by
// a static cast. Main thread only, as objects are.
template <class T>
T* componentCast(Component& component);

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies settings, never the attachment or run state
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;  // the object's name

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return _destroying; }

    template <class T>
    T* getComponent() const;

    // Routines owned by this component (see engine/routine/routine.h).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle routine);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle routine) const;

    // Phase order key: lower runs first; ties follow creation order. Read once, when the
    // component first joins a phase.
    virtual int executionOrder() const { return 0; }

    // A copy of this component for cloning; null when the type cannot be copied.
    std::unique_ptr<Component> clone() const { return _copier ? _copier(*this) : nullptr; }
    using Copier = std::unique_ptr<Component> (*)(const Component&);
    void setCopier(Copier copier) { _copier = copier; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onUpdate();
    virtual void afterUpdate();
    virtual void onPhysicsStep();
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend struct PhaseOrder;
    template <class T>
    friend T* componentCast(Component& component);

    uint32_t classIndex() const { return _classIndex ? _classIndex : assignClassIndex(); }
    uint32_t assignClassIndex() const;

    // The world's every-frame phases a component takes part in, each with its bit in
    // _unusedPhases.
    enum class Phase : uint8_t { Update, AfterUpdate, Physics };
    static constexpr int kPhaseCount = 3;
    static constexpr uint8_t phaseBit(Phase phase) { return uint8_t(1u << unsigned(phase)); }

    GameObject* _gameObject = nullptr;
    Copier _copier = nullptr;
    uint64_t _sequence = 0;  // creation order
    int _order = 0;
    int32_t _phaseSlot[kPhaseCount] = {-1, -1, -1};
    uint8_t _unusedPhases = 0;  // phases whose base implementation ran: never called again
    mutable uint32_t _classIndex = 0;  // 0 until asked for
    bool _enabled = true;
    bool _created = false;
    bool _enabledCalled = false;  // onEnable ran and onDisable has not
    bool _firstFrameDone = false;
    bool _firstFramePending = false;
    bool _destroying = false;
    bool _destroyed = false;
};

namespace component_cast_detail {
// Per T, by class index: 0 not yet asked, 1 a T, -1 not a T.
template <class T>
inline std::vector<int8_t> answers;
}  // namespace component_cast_detail

template <class T>
T* componentCast(Component& component) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return &component;
    } else {
        std::vector<int8_t>& answers = component_cast_detail::answers<T>;
        const uint32_t index = component.classIndex();
        if (index >= answers.size()) answers.resize(size_t(index) + 1, 0);
        int8_t& answer = answers[index];
        if (answer == 0) answer = dynamic_cast<T*>(&component) ? 1 : -1;
        if (answer < 0) return nullptr;
        if constexpr (requires { static_cast<T*>(&component); })
            return static_cast<T*>(&component);
        else
            return dynamic_cast<T*>(&component);  // an interface beside Component
    }
}

}  // namespace engine
