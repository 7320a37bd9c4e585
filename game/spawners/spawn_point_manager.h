#pragma once
// The spawn spots of one field, shared by its plants: the direct children of its object, in
// their order, handed out at random and given back at the end of the free list. The last free
// spot is never handed out while others are free, so a plant that gives its spot back and asks
// again always moves, unless its spot is the only free one.

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <vector>

namespace game {

class SpawnPointManager : public engine::Component {
public:
    // A free spot, now taken; null when every spot is taken (a field needs more spots than plants).
    engine::GameObject* GetSpawnPoint();
    void FreeSpawnPoint(engine::GameObject& pointParent);

    size_t freeCount() const { return _availableList.size(); }
    void onCreate() override;

private:
    std::vector<engine::Handle<engine::GameObject>> _availableList;
};

}  // namespace game
