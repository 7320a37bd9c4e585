/*
 * Keeps one current state, passes it the frame updates and announces switches. The list that
 * switching by kind searches is filled on first need.
 */
#include "game/ai/ai_state_manager.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"

namespace game {

void AI_StateManager::onCreate() {
    // The start state gets updates only: neither OnStateStart nor onStateChange runs for it.
    _curState = _startState;
}

void AI_StateManager::onUpdate() {
    if (AI_State* state = CurState()) state->OnStateUpdate();
}

void AI_StateManager::SwitchState(AI_State& state) {
    if (_curState == &state) return;
    // Set before OnStateStart, so the starting state already finds itself current.
    _curState = &state;
    state.OnStateStart();
    onStateChange.invoke(state);
}

void AI_StateManager::fillStatesIfUnset() {
    // A list that has entries is kept as it is, so states added to the worker later are not picked
    // up.
    if (!_ai_States.empty()) return;
    std::vector<AI_State*> states;
    gameObject().getComponents(states);
    for (AI_State* state : states) _ai_States.emplace_back(state);
}

void AI_StateManager::logMissingState(std::string_view typeName) const {
    engine::log::error(engine::formatText("AI_State of type {0} not found", typeName), name());
}

void AI_StateManager::bindFields(engine::FieldBinder<AI_StateManager>& fields) {
    fields.field("_startState", &AI_StateManager::_startState)
        .field("_ai_States", &AI_StateManager::_ai_States);
}

}  // namespace game
