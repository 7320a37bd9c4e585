/*
 * Hands out clones of one template and takes them back for reuse. CreatePool has to run first, as
 * it stores the record, the template's scale and the limits. GetPoolObj prefers a free object and
 * clones only when none is left; Release resets the object and parks it, switched off, under the
 * pool. The pool lists only its free objects and keeps no reference to those in use.
 */
#include "game/pools/pool.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/pools/pool_obj.h"
#include "game/pools/pool_obj_so.h"

#include <algorithm>

namespace game {

void Pool::CreatePool(const PoolObjSO& objSO) {
    _objSO = &objSO;
    if (const engine::GameObject* prf = objSO.templateObject())
        _templateScale = prf->transform().localScale();
    if (objSO.poolMaxSize < 0)
        engine::log::error(engine::formatText("{0} has a negative poolMaxSize ({1}); no object is kept free",
                                              PoolObjSO::TypeName, objSO.poolMaxSize),
                           name());
    // The negative value is raised to 0 before the conversion; as a size_t, -1 would become a huge
    // limit.
    _pool.maxSize = size_t(std::max(objSO.poolMaxSize, 0));
    _pool.collectionCheck = objSO.collectionCheck;
    _pool.free.reserve(std::min(size_t(std::max(objSO.poolDefaultCapacity, 0)), _pool.maxSize));
}

engine::GameObject* Pool::GetPoolObj() {
    while (!_pool.free.empty()) {
        engine::Handle<engine::GameObject> handle = _pool.free.back();
        _pool.free.pop_back();
        // A free object someone destroyed by hand is skipped.
        engine::GameObject* obj = handle.get();
        if (!obj || obj->isDestroying()) continue;
        onTake(*obj);
        return obj;
    }
    engine::GameObject* obj = create();
    if (obj) onTake(*obj);
    return obj;
}

void Pool::Release(engine::GameObject& obj) {
    // This check comes before any change, because a second entry in the free list would hand the
    // same object to two takers. collectionCheck decides only whether the repeat is logged.
    if (IsFree(obj)) {
        if (_pool.collectionCheck)
            engine::log::error("An object that is already in its pool was released again", obj.name());
        return;
    }
    onRelease(obj);
    // The limit counts free objects, not clones in use: with a maxSize of 10, an object released
    // while 10 are free is destroyed.
    if (_pool.free.size() >= _pool.maxSize) {
        onDiscard(obj);
        return;
    }
    _pool.free.emplace_back(&obj);
}

bool Pool::IsFree(const engine::GameObject& obj) const {
    return std::any_of(_pool.free.begin(), _pool.free.end(),
                       [&](const engine::Handle<engine::GameObject>& h) { return h.id() == obj.id(); });
}

engine::GameObject* Pool::create() {
    const engine::GameObject* prf = _objSO ? _objSO->templateObject() : nullptr;
    if (!prf) {
        engine::log::error("The pool's template is missing; nothing was cloned", name());
        return nullptr;
    }
    engine::GameObject& clone = world().instantiate(*prf);
    // The exact template name maps the clone back to this pool.
    clone.setName(prf->name());
    ++_pool.created;
    return &clone;
}

void Pool::onTake(engine::GameObject& obj) {
    obj.setActive(true);
}

void Pool::onRelease(engine::GameObject& obj) {
    std::vector<PoolObj*> parts;
    obj.getComponents(parts);
    // The parts are reset while the object still has its old parent and has not yet been switched
    // off by the pool.
    for (PoolObj* part : parts) part->ResetObj();
    obj.setParent(&gameObject());
    // Undoes scaling done while the object was in use, so the next taker gets the template's size.
    obj.transform().setLocalScale(_templateScale);
    obj.setActive(false);
}

void Pool::onDiscard(engine::GameObject& obj) {
    world().destroy(obj);
}

}  // namespace game
