#pragma once
// A worker's state machine: exactly one current job state, updated once a frame. States
// switch only through SwitchState; switching by kind searches `_ai_States` (filled with
// the worker's own state components when left empty) and logs
// "AI_State of type T not found" when the worker carries no such state.

#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/type_name.h"
#include "game/ai/ai_state.h"

#include <string_view>
#include <vector>

namespace game {

class AI_StateManager : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_StateManager>& fields);
    engine::Event<AI_State&> onStateChange;  // after every switch, with the new state

    engine::Handle<AI_State> _startState;              // current from creation on
    std::vector<engine::Handle<AI_State>> _ai_States;  // searched in order by SwitchState<S>

    AI_State* CurState() const { return _curState.get(); }

    // Makes `state` current and starts it, unless it is current already.
    void SwitchState(AI_State& state);
    // Switches to the first listed state that is an S. Without one the worker is left with
    // no current state and stands still.
    template <class S>
    void SwitchState();
    // The first listed state that is an S; null (logged) if there is none.
    template <class S>
    S* GetState();

    void onCreate() override;
    void onUpdate() override;

private:
    void fillStatesIfUnset();
    void logMissingState(std::string_view typeName) const;

    engine::Handle<AI_State> _curState;
};

template <class S>
void AI_StateManager::SwitchState() {
    if (S* state = GetState<S>())
        SwitchState(*state);
    else
        _curState.reset();
}

template <class S>
S* AI_StateManager::GetState() {
    fillStatesIfUnset();
    for (const auto& handle : _ai_States)
        if (S* state = dynamic_cast<S*>(handle.get())) return state;
    logMissingState(engine::typeNameOf<S>());
    return nullptr;
}

}  // namespace game
