#pragma once
// The pool of one pooled template, on its own scene object under the PoolsManager. Free
// objects are inactive children of that object, reset, on a free list; taking one pops the
// most recently freed (or clones the template when the list is empty) and activates it.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PoolObjSO;

class Pool : public engine::Component {
public:
    // Sets the pool up from its record; the record lives for the run.
    void CreatePool(const PoolObjSO& objSO);
    // A free object, activated, or a new clone; null when the template can no longer be cloned.
    engine::GameObject* GetPoolObj();
    // Gives the object back: its PoolObj components are reset, it goes under the pool's object
    // at the template's local scale and is deactivated; beyond poolMaxSize free objects it is
    // destroyed instead. An object that is already free is left alone.
    void Release(engine::GameObject& obj);

    bool IsFree(const engine::GameObject& obj) const;
    size_t freeCount() const { return _pool.free.size(); }
    size_t createdCount() const { return _pool.created; }

private:
    // The free list and its settings; the four steps of the pool are the member functions below.
    struct ObjectPool {
        std::vector<engine::Handle<engine::GameObject>> free;
        size_t maxSize = 0;
        bool collectionCheck = true;
        size_t created = 0;
    };

    engine::GameObject* create();
    void onTake(engine::GameObject& obj);
    void onRelease(engine::GameObject& obj);
    void onDiscard(engine::GameObject& obj);

    const PoolObjSO* _objSO = nullptr;
    engine::Vec3 _templateScale{1, 1, 1};
    ObjectPool _pool;
};

}  // namespace game
