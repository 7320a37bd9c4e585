#pragma once
// Multicast events with identity.
//
//   Event<int> onScore;
//   onScore.add(this, &ScoreLabel::refresh);     // removed again by (object, method)
//   onScore.remove(this, &ScoreLabel::refresh);
//   onScore.add(this, [this](int s) { ... });    // bound to this object's life; removeAll(this)
//   Connection c = onScore.connect([](int) {});  // for code that is not an object
//   onScore.invoke(3);
//
// Lifetime rules: a handler whose owning object has been deleted is dropped, never called.
// Handlers added during an invocation are first called by the next one; handlers removed
// during an invocation are not called after their removal. Copying an event gives an empty
// event (subscriptions belong to the instance, as when a template object is cloned).

#include "engine/object/object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void disconnect(uint64_t id) = 0;
};
}  // namespace detail

// A handle to one subscription made with Event::connect.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    void disconnect() {
        if (auto s = _state.lock()) s->disconnect(_id);
        _state.reset();
    }
    bool connected() const { return !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    uint64_t _id = 0;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& o) {
        if (this != &o) {
            _c.disconnect();
            _c = std::move(o._c);
        }
        return *this;
    }
    ~ScopedConnection() { _c.disconnect(); }
    void disconnect() { _c.disconnect(); }

private:
    Connection _c;
};

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    // Member function of an object: one subscription per (object, method) pair.
    template <class C>
    void add(C* owner, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, C>, "owners of member handlers are engine objects");
        if (contains(owner, method)) return;
        Entry e;
        e.owner = owner->id();
        e.ownerObject = owner;
        e.target = owner;
        e.methodSize = sizeof(method);
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method, &method, sizeof(method));
        e.thunk = &callMember<C>;
        state().add(std::move(e));
    }

    template <class C>
    void remove(C* owner, void (C::*method)(Args...)) {
        if (!_state) return;
        _state->removeIf([&](const Entry& e) { return e.target == owner && sameMethod(e, method); });
    }

    template <class C>
    bool contains(C* owner, void (C::*method)(Args...)) const {
        if (!_state) return false;
        return _state->any([&](const Entry& e) { return e.target == owner && sameMethod(e, method); });
    }

    // A callable bound to an object's lifetime.
    template <class F>
    void add(const Object* owner, F&& f) {
        Entry e;
        e.owner = owner->id();
        e.ownerObject = owner;
        e.function = std::function<void(Args...)>(std::forward<F>(f));
        state().add(std::move(e));
    }

    // Removes every handler of an object, member or callable.
    void removeAll(const Object* owner) {
        if (_state) _state->removeIf([&](const Entry& e) { return e.ownerObject == owner; });
    }

    [[nodiscard]] Connection connect(std::function<void(Args...)> f) {
        Entry e;
        e.function = std::move(f);
        uint64_t id = state().add(std::move(e));
        return Connection(_state, id);
    }

    void invoke(Args... args) {
        if (!_state) return;
        auto keep = _state;  // a handler may reset this event
        keep->invoke(args...);
    }

    void clear() {
        if (_state) _state->removeIf([](const Entry&) { return true; });
    }
    int count() const { return _state ? _state->liveCount() : 0; }
    bool empty() const { return count() == 0; }

private:
    struct Entry {
        ObjectId owner;
        const Object* ownerObject = nullptr;
        void* target = nullptr;  // the object a member handler is called on
        void (*thunk)(void*, const char*, Args...) = nullptr;
        char method[16] = {};
        size_t methodSize = 0;
        std::function<void(Args...)> function;
        uint64_t id = 0;
        bool removed = false;
    };

    struct State final : detail::EventStateBase {
        std::vector<Entry> entries;
        std::vector<Entry> added;  // made during an invocation
        int depth = 0;
        bool dirty = false;
        uint64_t nextId = 1;

        uint64_t add(Entry e) {
            e.id = nextId++;
            uint64_t id = e.id;
            (depth > 0 ? added : entries).push_back(std::move(e));
            return id;
        }
        template <class Pred>
        void removeIf(Pred pred) {
            for (auto* list : {&entries, &added})
                for (auto& e : *list)
                    if (!e.removed && pred(e)) {
                        e.removed = true;
                        dirty = true;
                    }
            settle();
        }
        template <class Pred>
        bool any(Pred pred) const {
            for (auto* list : {&entries, &added})
                for (auto& e : *list)
                    if (!e.removed && pred(e)) return true;
            return false;
        }
        void disconnect(uint64_t id) override {
            removeIf([&](const Entry& e) { return e.id == id; });
        }
        int liveCount() const {
            int n = 0;
            for (auto* list : {&entries, &added})
                for (auto& e : *list)
                    if (!e.removed && (!e.owner || Object::lookup(e.owner))) ++n;
            return n;
        }
        void invoke(Args... args) {
            ++depth;
            for (size_t i = 0; i < entries.size(); ++i) {
                Entry& e = entries[i];
                if (e.removed) continue;
                if (e.owner && !Object::lookup(e.owner)) {
                    e.removed = true;  // the owner has been deleted
                    dirty = true;
                    continue;
                }
                if (e.thunk)
                    e.thunk(e.target, e.method, args...);
                else
                    e.function(args...);
            }
            --depth;
            settle();
        }
        void settle() {
            if (depth > 0) return;
            if (dirty) {
                std::erase_if(entries, [](const Entry& e) { return e.removed; });
                std::erase_if(added, [](const Entry& e) { return e.removed; });
                dirty = false;
            }
            for (auto& e : added) entries.push_back(std::move(e));
            added.clear();
        }
    };

    template <class C>
    static void callMember(void* target, const char* bytes, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, bytes, sizeof(method));
        (static_cast<C*>(target)->*method)(args...);
    }

    template <class M>
    static bool sameMethod(const Entry& e, M method) {
        return e.thunk && e.methodSize == sizeof(method) &&
               std::memcmp(e.method, &method, sizeof(method)) == 0;
    }

    State& state() {
        if (!_state) _state = std::make_shared<State>();
        return *_state;
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine
