#pragma once
// What a tween is known by, for kills and queries: an engine object (a component or a game
// object), a transform (distinct from its game object, as "the tweens of this transform"), an
// int or a name. A tween matches an id when its own id or its target equals it.

#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <cstdint>
#include <string_view>

namespace engine {

class TweenId {
public:
    enum class Kind : uint8_t { None, Object, Transform, Int, Name };

    TweenId() = default;
    TweenId(const Object& object) : _kind(Kind::Object), _value(object.id().key()) {}
    TweenId(const Object* object) : TweenId(object ? TweenId(*object) : TweenId()) {}
    TweenId(const Transform& transform) : _kind(Kind::Transform), _value(transform.gameObject().id().key()) {}
    TweenId(int value) : _kind(Kind::Int), _value(uint64_t(uint32_t(value))) {}
    TweenId(std::string_view name) : _kind(Kind::Name), _value(hashName(name)) {}
    TweenId(const char* name) : TweenId(std::string_view(name)) {}
    template <class T>
    TweenId(const Handle<T>& handle)
        : _kind(handle.id() ? Kind::Object : Kind::None), _value(handle.id().key()) {}

    explicit operator bool() const { return _kind != Kind::None; }
    Kind kind() const { return _kind; }
    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    static uint64_t hashName(std::string_view name) {
        uint64_t h = 1469598103934665603ull;
        for (char c : name) h = (h ^ uint8_t(c)) * 1099511628211ull;
        return h;
    }

    Kind _kind = Kind::None;
    uint64_t _value = 0;
};

}  // namespace engine
