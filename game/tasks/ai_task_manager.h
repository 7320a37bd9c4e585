#pragma once
// A task board, one per room or area: the tasks stations registered on it, by kind, and the
// free ones of this frame, from which workers take work.
//
//   machineTask.OnAvailable<AI_ConvertProductTask>();                 // station, when enabled
//   auto* task = board.GetClosestAvailableTask<AI_ConvertProductTask>(ProductId::Fruit, pos);
//   if (task) task->isBusy = true;                                    // worker reserves it
//
// The free lists are rebuilt once a frame, after every update (and after other after-update
// calls): a task that becomes free during a frame is offered from the next frame on, and a
// reserved task is left out until it is released. Selections never offer a task twice in one
// frame. A task pointer returned here is good for the current frame; keep a Handle.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/tasks/ai_task_kind.h"
#include "game/tasks/free_task_list.h"
#include "game/ids/product_id.h"

#include <type_traits>
#include <vector>

namespace game {

class AI_Task;

class AI_TaskManager : public engine::Component {
public:
    // Lists `task` as kind T unless it is listed already.
    template <class T>
    void AddTask(T& task) {
        static_assert(std::is_base_of_v<AI_Task, T>);
        addTask(taskKindOf<T>(), task);
    }
    template <class T>
    void RemoveTask(T& task) {
        removeTask(taskKindOf<T>(), task);
    }

    // The nearest free task of kind T within 999 units of `startPos` (to the task's own
    // position, not its stand point), of `productId` unless that is All; none if there is none.
    template <class T>
    T* GetClosestAvailableTask(ProductId productId, engine::Vec3 startPos) {
        FreeTaskList* list = freeList(taskKindOf<T>());
        return list ? static_cast<T*>(list->takeClosest(productId, startPos)) : nullptr;
    }
    // The free task of kind T with the highest priority above -999, after passing over the
    // first `ignoreCount` free tasks of the kind whatever their product.
    template <class T>
    T* GetPriortyTask(ProductId productId, int ignoreCount = 0) {
        FreeTaskList* list = freeList(taskKindOf<T>());
        return list ? static_cast<T*>(list->takePriority(productId, ignoreCount)) : nullptr;
    }

    // Rebuilds the free lists.
    void afterUpdate() override;
    // A board that is off offers nothing, rather than a list that no longer follows its tasks.
    void onDisable() override;
    int executionOrder() const override { return kRebuildOrder; }

    // Registered tasks of kind T, alive or not yet pruned; for tests and tools.
    template <class T>
    size_t registeredCount() const {
        const AI_TaskKind kind = taskKindOf<T>();
        return kind < _allTaskDict.size() ? _allTaskDict[kind].size() : 0;
    }

    static constexpr int kRebuildOrder = 10000;

private:
    void addTask(AI_TaskKind kind, AI_Task& task);
    void removeTask(AI_TaskKind kind, AI_Task& task);
    FreeTaskList* freeList(AI_TaskKind kind);

    // Both indexed by kind. A kind without a free task has an empty free list.
    std::vector<std::vector<engine::Handle<AI_Task>>> _allTaskDict;
    std::vector<FreeTaskList> _availableDict;
};

}  // namespace game
