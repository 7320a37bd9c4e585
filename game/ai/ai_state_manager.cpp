#include "game/ai/ai_state_manager.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"

namespace game {

void AI_StateManager::onCreate() {
    _curState = _startState;
}

void AI_StateManager::onUpdate() {
    if (AI_State* state = CurState()) state->OnStateUpdate();
}

void AI_StateManager::SwitchState(AI_State& state) {
    if (_curState == &state) return;
    _curState = &state;
    state.OnStateStart();
    onStateChange.invoke(state);
}

void AI_StateManager::fillStatesIfUnset() {
    if (!_ai_States.empty()) return;
    std::vector<AI_State*> states;
    gameObject().getComponents(states);
    for (AI_State* state : states) _ai_States.emplace_back(state);
}

void AI_StateManager::logMissingState(std::string_view typeName) const {
    engine::log::error(engine::formatText("AI_State of type {0} not found", typeName), name());
}

}  // namespace game
