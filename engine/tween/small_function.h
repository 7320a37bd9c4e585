/*
 * Stores a callable of any fitting type in a byte buffer and reaches it through two function
 * pointers, one that calls it and one that moves or destroys it. A null _invoke means empty. A
 * null _manage means the held bytes can be copied plainly and need no destructor.
 */
#pragma once
// A move-only callable kept inline in a fixed buffer: never allocates. Used for tween setters
// and callbacks so that making and running tweens allocates nothing. A callable larger than the
// buffer fails to compile: capture a handle or an index instead of big values.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity>
class SmallFunction;

template <class R, class... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    // Excluding SmallFunction itself keeps this template from taking over moves and copies, which
    // would wrap one function inside another.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    SmallFunction(F&& f) {
        emplace(std::forward<F>(f));
    }
    SmallFunction(SmallFunction&& other) noexcept { takeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        // Without this test, moving onto itself would destroy the callable before taking it.
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { reset(); }

    template <class F>
    void emplace(F&& f) {
        using D = std::decay_t<F>;
        static_assert(sizeof(D) <= Capacity, "callable too large for a tween callback: capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t));
        // The move operations are noexcept, so a callable whose move may throw is refused here.
        static_assert(std::is_nothrow_move_constructible_v<D>);
        reset();
        // A null function or member pointer leaves the object empty, so operator bool reports
        // false for it.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>)
            if (!f) return;
        ::new (static_cast<void*>(_buffer)) D(std::forward<F>(f));
        _invoke = [](void* p, Args... args) -> R {
            return (*static_cast<D*>(p))(std::forward<Args>(args)...);
        };
        if constexpr (!std::is_trivially_copyable_v<D> || !std::is_trivially_destructible_v<D>)
            _manage = [](void* to, void* from) {
                // With a destination, moves the callable there and then destroys the source; with
                // null, as reset() passes, only destroys it.
                if (to) ::new (to) D(std::move(*static_cast<D*>(from)));
                static_cast<D*>(from)->~D();
            };
    }

    void reset() {
        if (_manage) _manage(nullptr, _buffer);
        _invoke = nullptr;
        _manage = nullptr;
    }
    explicit operator bool() const { return _invoke != nullptr; }
    // Requires a callable: _invoke is not checked, so test with operator bool first.
    R operator()(Args... args) { return _invoke(_buffer, std::forward<Args>(args)...); }

private:
    // This object must be empty, as its buffer is overwritten without a destructor call. Clearing
    // the other's pointers afterwards keeps its destructor from destroying the moved callable a
    // second time.
    void takeFrom(SmallFunction& other) {
        if (!other._invoke) return;
        if (other._manage)
            other._manage(_buffer, other._buffer);
        else
            std::memcpy(_buffer, other._buffer, Capacity);
        _invoke = std::exchange(other._invoke, nullptr);
        _manage = std::exchange(other._manage, nullptr);
    }

    alignas(std::max_align_t) unsigned char _buffer[Capacity];
    R (*_invoke)(void*, Args...) = nullptr;
    void (*_manage)(void*, void*) = nullptr;
};

}  // namespace engine
