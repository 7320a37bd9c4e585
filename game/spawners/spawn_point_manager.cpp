/*
 * Keeps a free list of child objects: creation fills it, taking a spot removes its entry and
 * freeing one appends it.
 */
#include "game/spawners/spawn_point_manager.h"

#include "engine/log/log.h"
#include "game/core/run_random.h"

namespace game {

void SpawnPointManager::onCreate() {
    _availableList.clear();
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        _availableList.emplace_back(&gameObject().child(i));
}

engine::GameObject* SpawnPointManager::GetSpawnPoint() {
    // Handles of destroyed spots test false; dropping them first keeps the count and the draw to
    // live objects.
    std::erase_if(_availableList, [](const auto& spot) { return !spot; });
    if (_availableList.empty()) {
        engine::log::warning("SpawnPointManager has no free spawn point", name());
        return nullptr;
    }
    const int n = int(_availableList.size());
    // Four free spots draw from 0 to 2, so the one at index 3 stays; a single spot gives 0.
    const int index = RandomInt(0, n > 1 ? n - 2 : 0);
    engine::GameObject* spot = _availableList[size_t(index)].get();
    _availableList.erase(_availableList.begin() + index);
    return spot;
}

void SpawnPointManager::FreeSpawnPoint(engine::GameObject& pointParent) {
    for (const auto& spot : _availableList)
        if (spot == &pointParent) return;  // freed twice: keep one entry
    _availableList.emplace_back(&pointParent);
}

}  // namespace game
