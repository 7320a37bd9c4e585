#include "engine/object/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    int64_t nextInstanceId = 1;
    int live = 0;
};

// Objects are made and deleted on the main thread only.
ObjectTable& table() {
    static ObjectTable t;
    return t;
}

ObjectId allocate(Object* object) {
    auto& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

}  // namespace

Object::Object() : _id(allocate(this)), _instanceId(table().nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    auto& t = table();
    Slot& s = t.slots[_id.index];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(_id.index);
    --t.live;
}

Object* Object::lookup(ObjectId id) {
    auto& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

int Object::liveCount() {
    return table().live;
}

}  // namespace engine
