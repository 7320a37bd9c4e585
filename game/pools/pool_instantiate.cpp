/*
 * Routes creation and removal through pools by object name, so a caller need not know which
 * templates are pooled. The overloads all end in the first one, which takes a pooled object or
 * clones the template; the positioned form then moves the result. Removal looks the pool up by the
 * object's current name, so a renamed object is treated as its new name says.
 */
#include "game/pools/pool_instantiate.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/pools/pool.h"
#include "game/pools/pool_obj.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/pools/pools_manager.h"

namespace game {
namespace {

// The record is checked first because Ins() may create a manager and GetPool logs an error for a
// name without a record.
Pool* poolOf(const engine::GameObject& obj) {
    return PoolObjSO_Finder::IsPoolObjSO(obj) ? PoolsManager::Ins()->GetPool(obj) : nullptr;
}

}  // namespace

engine::GameObject& PoolInstantiate(const engine::GameObject& prf, engine::GameObject* parent) {
    engine::GameObject* obj = nullptr;
    if (Pool* pool = poolOf(prf)) obj = pool->GetPoolObj();
    // Also reached when the pool has no object to give, so the caller still gets one.
    if (!obj) return engine::World::current()->instantiate(prf, parent);
    obj->setParent(parent);
    const engine::Transform& t = prf.transform();
    // Local values are relative to the parent, so they are set after the re-parenting.
    obj->transform().setLocal(t.localPosition(), t.localRotation(), t.localScale());
    return *obj;
}

engine::GameObject& PoolInstantiate(const engine::GameObject& prf) {
    return PoolInstantiate(prf, nullptr);
}

engine::GameObject& PoolInstantiate(const engine::GameObject& prf, engine::Vec3 pos, engine::Quat rot) {
    return PoolInstantiate(prf, pos, rot, nullptr);
}

engine::GameObject& PoolInstantiate(const engine::GameObject& prf, engine::Vec3 pos, engine::Quat rot,
                                    engine::GameObject* parent) {
    engine::GameObject& obj = PoolInstantiate(prf, parent);
    obj.transform().setPositionAndRotation(pos, rot);
    return obj;
}

void PoolDestroy(engine::GameObject& obj) {
    if (obj.isDestroying()) return;
    Pool* own = poolOf(obj);
    // Leaving here keeps a free object under its pool's object; the detaching below would pull it
    // out.
    if (own && own->IsFree(obj)) return;

    obj.setParent(nullptr);
    killTransformTweens(obj.transform());

    // Carried pooled objects (a product on a customer) go back to their own pools first. A
    // PoolObj on a part whose name is not pooled stays where it is, with its owner.
    std::vector<engine::Handle<engine::GameObject>> carried;
    for (PoolObj* part : obj.getComponentsInChildren<PoolObj>(engine::IncludeInactive::Yes))
        if (&part->gameObject() != &obj) carried.emplace_back(&part->gameObject());
    // Handles are collected before the first release, since a release re-parents the child and may
    // destroy it.
    for (const auto& handle : carried) {
        engine::GameObject* child = handle.get();
        if (!child || child->isDestroying()) continue;
        if (Pool* pool = poolOf(*child); pool && !pool->IsFree(*child)) pool->Release(*child);
    }

    if (own)
        own->Release(obj);
    else
        engine::World::current()->destroy(obj);
}

}  // namespace game
