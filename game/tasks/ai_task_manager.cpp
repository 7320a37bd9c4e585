/*
 * Keeps two tables side by side, both indexed by kind: the registered tasks and this frame's free
 * ones. Adding and removing touch only the first; afterUpdate derives the second from it, so a
 * removed task can still be offered until the next rebuild.
 */
#include "game/tasks/ai_task_manager.h"

#include "game/tasks/ai_task.h"

#include <algorithm>

namespace game {

void AI_TaskManager::addTask(AI_TaskKind kind, AI_Task& task) {
    if (kind >= _allTaskDict.size()) {
        // Both tables grow together because afterUpdate walks them with one index. A first task of
        // kind 5 makes six lists, the unused ones empty.
        _allTaskDict.resize(kind + 1);
        _availableDict.resize(kind + 1);
    }
    auto& all = _allTaskDict[kind];
    const engine::ObjectId id = task.id();
    if (std::none_of(all.begin(), all.end(), [&](const auto& h) { return h.id() == id; }))
        all.push_back(&task);
}

void AI_TaskManager::removeTask(AI_TaskKind kind, AI_Task& task) {
    if (kind >= _allTaskDict.size()) return;
    const engine::ObjectId id = task.id();
    std::erase_if(_allTaskDict[kind], [&](const auto& h) { return h.id() == id; });
}

FreeTaskList* AI_TaskManager::freeList(AI_TaskKind kind) {
    if (kind >= _availableDict.size() || _availableDict[kind].empty()) return nullptr;
    return &_availableDict[kind];
}

void AI_TaskManager::onDisable() {
    for (FreeTaskList& free : _availableDict) free.clear();
}

void AI_TaskManager::afterUpdate() {
    for (size_t kind = 0; kind < _allTaskDict.size(); ++kind) {
        auto& all = _allTaskDict[kind];
        FreeTaskList& free = _availableDict[kind];
        free.clear();
        // Deleted tasks leave the board here; disabled ones stay listed and are merely unavailable.
        size_t kept = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            AI_Task* task = all[i].get();
            if (!task) continue;
            // Live handles slide down over dead ones in order, and that order settles ties between
            // equal tasks.
            all[kept++] = all[i];
            if (task->CanBeTarget()) free.add(*task);
        }
        all.resize(kept);
    }
}

}  // namespace game
