#pragma once
// The base of everything that lives in a scene: game objects and components.
// Every object has an id in a process-wide slot table; a Handle<T> holds that id and reads
// as empty once the object has been deleted. Objects are deleted only by the world, at the
// end of a frame (see World::destroy), so a handle taken this frame stays valid until then.

#include <cstdint>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // 0 is never used
    uint32_t generation = 0;  // bumped each time the slot is freed
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
    uint64_t key() const { return (uint64_t(generation) << 32) | index; }
};

class Object;

namespace detail {
// An entry of the process-wide slot table (object.cpp).
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&);  // a copy is a new object with its own id
    Object& operator=(const Object&) { return *this; }

    ObjectId id() const { return _id; }
    // A number unique to this object for the whole run; never reused.
    int64_t instanceId() const { return _instanceId; }

    // The live object behind an id, or null once it has been deleted. Inline: handles are read
    // everywhere, every frame.
    static Object* lookup(ObjectId id) {
        // Slot 0 never holds an object, so an empty id finds nothing without a test of its own.
        if (id.index >= _slotCount) return nullptr;
        const detail::ObjectSlot& s = _slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static int liveCount();

protected:
    Object();

private:
    static ObjectId allocate(Object* object);
    // The slot table's storage as lookup reads it, set again whenever the table grows.
    static inline const detail::ObjectSlot* _slots = nullptr;
    static inline uint32_t _slotCount = 0;

    ObjectId _id;
    int64_t _instanceId;
};

}  // namespace engine
