#pragma once
// A checked reference to a game object or component. It reads as empty once the object has
// been deleted, so code that keeps references across frames holds handles, never pointers.

#include "engine/object/object.h"

#include <type_traits>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _id(object ? object->id() : ObjectId{}) {}
    Handle(T& object) : _id(object.id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : _id(other.id()) {}

    T* get() const { return static_cast<T*>(Object::lookup(_id)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return _id; }
    void reset() { _id = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a._id == b._id; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    ObjectId _id;
};

}  // namespace engine
