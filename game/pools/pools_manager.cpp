#include "game/pools/pools_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/pools/pool.h"
#include "game/pools/pool_obj_so_finder.h"

namespace game {
namespace {
engine::Handle<PoolsManager> gIns;
}

PoolsManager& PoolsManager::Ins() {
    if (PoolsManager* m = gIns.get(); m && !m->isDestroying()) return *m;
    engine::World& world = *engine::World::current();
    PoolsManager* found = world.findFirstObjectOfType<PoolsManager>();
    if (!found || found->isDestroying())
        found = &world.createObject("PoolsManager").addComponent<PoolsManager>();
    gIns = found;
    return *found;
}

Pool* PoolsManager::GetPool(const engine::GameObject& obj) {
    if (auto it = _pools.find(obj.name()); it != _pools.end()) {
        if (Pool* pool = it->second.get(); pool && !pool->isDestroying()) return pool;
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
