#pragma once
// The base of a worker's job states. A state component sits on the worker next to its
// AI_StateManager, which calls OnStateStart when the state becomes current and
// OnStateUpdate once a frame while it is. The old state gets no leave notification.

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace game {

class AI_StateManager;
class AI_TaskManager;

class AI_State : public engine::Component {
public:
    // Takes the task board; states that extend it call this first.
    void onCreate() override;
    virtual void OnStateStart() = 0;
    virtual void OnStateUpdate() = 0;

    // The state machine on the same object, found on first use; null (logged) without one.
    AI_StateManager* stateManager();

protected:
    engine::Handle<AI_TaskManager> taskManager;  // the nearest board on the worker or above

private:
    engine::Handle<AI_StateManager> _stateManager;
};

}  // namespace game
