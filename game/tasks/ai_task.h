#pragma once
// A piece of work a station offers to workers: a component on a machine, spawner or sale
// point that registers on the room's task boards. The station switches it available or not;
// a worker that takes it from a board reserves it (`isBusy`) until its job releases it with
// OnTaskFinish. Each task class is one kind on the boards (see AI_TaskManager).

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/ids/product_id.h"

#include <type_traits>
#include <vector>

namespace game {

class AI_TaskManager;

class AI_Task : public engine::Component {
public:
    // The fields every task kind has in data; each kind's bindFields starts with them.
    template <class T>
    static void bindTaskFields(engine::FieldBinder<T>& fields) {
        fields.field("managerAr", &AI_Task::managerAr)
            .field("priority", &AI_Task::priority)
            .field("_taskPos", &AI_Task::_taskPos);
    }
    std::vector<engine::Handle<AI_TaskManager>> managerAr;  // the boards this task registers on
    int priority = 0;                                       // higher is preferred by priority selection
    engine::Handle<engine::GameObject> _taskPos;            // where a worker stands; optional
    bool isBusy = false;                                    // reserved by a worker

    // The point a worker walks to: the stand point if set, else the task's own position.
    virtual engine::Vec3 TargetPos() const;
    virtual ProductId GetProductId() const = 0;

    bool IsAvailable() const { return _isAvailable; }
    void SetAvailable(bool available) { _isAvailable = available; }
    int Priority() const { return priority; }
    bool CanBeTarget() const { return !isBusy && _isAvailable; }
    void OnTaskFinish() { isBusy = false; }

    // Registers this task as kind T on every board of managerAr and makes it available.
    // Task components call it when they are enabled.
    template <class T>
    void OnAvailable();

private:
    void logWrongKind() const;

    bool _isAvailable = false;
};

}  // namespace game

#include "game/tasks/ai_task_manager.h"

namespace game {

template <class T>
void AI_Task::OnAvailable() {
    static_assert(std::is_base_of_v<AI_Task, T>, "a task kind is a class derived from AI_Task");
    T* self = dynamic_cast<T*>(this);
    if (!self) {
        logWrongKind();
        return;
    }
    for (const auto& board : managerAr)
        if (AI_TaskManager* b = board.get()) b->AddTask<T>(*self);
    _isAvailable = true;
}

}  // namespace game
