/*
 * Hands out object ids from one slot table: construction takes a freed or new slot, destruction
 * empties it and raises its generation, so ids taken earlier no longer match in Object::lookup.
 */
#include "engine/object/object.h"

#include <vector>

namespace engine {
namespace {

struct ObjectTable {
    std::vector<detail::ObjectSlot> slots{detail::ObjectSlot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    int64_t nextInstanceId = 1;
    int live = 0;
};

// Objects are made and deleted on the main thread only.
ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

ObjectId Object::allocate(Object* object) {
    auto& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back(detail::ObjectSlot{});
        // push_back may move the storage, so the pointer and count that lookup reads are set
        // again.
        _slots = t.slots.data();
        _slotCount = uint32_t(t.slots.size());
    }
    t.slots[index].object = object;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

Object::Object() : _id(allocate(this)), _instanceId(table().nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    auto& t = table();
    detail::ObjectSlot& s = t.slots[_id.index];
    s.object = nullptr;
    ++s.generation;
    // After 4294967295 the counter wraps to 0, an empty id's generation, so it goes on at 1.
    if (s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(_id.index);
    --t.live;
}

int Object::liveCount() {
    return table().live;
}

}  // namespace engine
