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

class Object {
public:
    virtual ~Object();
    Object(const Object&);  // a copy is a new object with its own id
    Object& operator=(const Object&) { return *this; }

    ObjectId id() const { return _id; }
    // A number unique to this object for the whole run; never reused.
    int64_t instanceId() const { return _instanceId; }

    // The live object behind an id, or null once it has been deleted.
    static Object* lookup(ObjectId id);
    static int liveCount();

protected:
    Object();

private:
    ObjectId _id;
    int64_t _instanceId;
};

}  // namespace engine
