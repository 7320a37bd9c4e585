/*
 * Finds or makes the pool for an object's name. GetPool answers from its map while the pool is
 * alive; otherwise it needs a record, builds a holder object under the manager and remembers the
 * new pool.
 */
#include "game/pools/pools_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/pools/pool.h"
#include "game/pools/pool_obj_so_finder.h"

namespace game {
namespace {
}

PoolsManager* PoolsManager::Ins() {
    return engine::sceneOrNewInstance<PoolsManager>();
}

Pool* PoolsManager::GetPool(const engine::GameObject& obj) {
    if (auto it = _pools.find(obj.name()); it != _pools.end()) {
        if (Pool* pool = it->second.get(); pool && !pool->isDestroying()) return pool;
        // The stale entry has to go, because the emplace below would not replace it.
        _pools.erase(it);
    }
    const PoolObjSO* objSO = PoolObjSO_Finder::GetPoolObjSO(obj);
    if (!objSO) {
        engine::log::error("This object is not pooled; it has no pool", obj.name());
        return nullptr;
    }
    engine::GameObject& holder = world().createObject(obj.name() + "_Pool", &gameObject());
    Pool& pool = holder.addComponent<Pool>();
    pool.CreatePool(*objSO);
    _pools.emplace(obj.name(), &pool);
    return &pool;
}

}  // namespace game
