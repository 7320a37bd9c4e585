#pragma once
// The named fields of one class, declared once and used for loading, checking, saving,
// cloning and describing it. Components, asset records and nested plain structs all bind
// their fields this way:
//   registerStruct<UpgradeStep>("UpgradeStep").field("level", &UpgradeStep::level)
//                                              .field("value", &UpgradeStep::value);
// Field names beginning with '$' are reserved for the file format ("$type", "$id").
// State kept behind a setter (a clamped value, a cached load) binds as a property instead:
//   .property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
// Its setter also runs on clones before they join an object, so it must not need one.

#include "engine/assets/enum_names.h"
#include "engine/assets/field_codec.h"
#include "engine/log/log.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class FieldList {
public:
    const std::string& typeName() const { return _typeName; }
    void setTypeName(std::string name) { _typeName = std::move(name); }
    bool empty() const { return _slots.empty(); }
    void clear() { _slots.clear(); }

    template <class M>
    void add(std::string name, M T::*member);
    template <class Get, class Set>
    void addProperty(std::string name, Get get, Set set);

    // Reads every member of `object` into `out`. Unknown and mistyped fields are reported and
    // skipped; fields missing from the data keep their values; "$" keys are the caller's.
    void read(const json& object, T& out, const FieldReader& r, const std::string& path) const;
    json write(const T& value, FieldWriter& w) const;
    void copy(const T& from, T& to) const {
        for (const auto& s : _slots) s->copy(from, to);
    }
    void remap(T& value, const ObjectRemap& map) const {
        for (const auto& s : _slots) s->remap(value, map);
    }
    // {"field": "kind", ...}, for tools.
    json describe() const;

private:
    struct Slot {
        std::string name;
        virtual ~Slot() = default;
        virtual void read(const json& j, T& out, const FieldReader& r, const std::string& path) const = 0;
        virtual json write(const T& value, FieldWriter& w) const = 0;
        virtual void copy(const T& from, T& to) const = 0;
        virtual void remap(T& value, const ObjectRemap& map) const = 0;
        virtual std::string kind() const = 0;
    };
    template <class M>
    struct MemberSlot final : Slot {
        M T::*member;
        explicit MemberSlot(M T::*m) : member(m) {}
        void read(const json& j, T& out, const FieldReader& r, const std::string& path) const override {
            M value = out.*member;
            if (FieldCodec<M>::read(j, value, r, path)) out.*member = std::move(value);
        }
        json write(const T& value, FieldWriter& w) const override {
            return FieldCodec<M>::write(value.*member, w);
        }
        void copy(const T& from, T& to) const override { to.*member = from.*member; }
        void remap(T& value, const ObjectRemap& map) const override { remapField(value.*member, map); }
        std::string kind() const override { return FieldCodec<M>::kind(); }
    };
    template <class Get, class Set>
    struct PropertySlot final : Slot {
        using V = std::decay_t<std::invoke_result_t<const Get&, const T&>>;
        Get get;
        Set set;
        PropertySlot(Get g, Set s) : get(std::move(g)), set(std::move(s)) {}
        void read(const json& j, T& out, const FieldReader& r, const std::string& path) const override {
            V value = std::invoke(get, std::as_const(out));
            if (FieldCodec<V>::read(j, value, r, path)) std::invoke(set, out, std::move(value));
        }
        json write(const T& value, FieldWriter& w) const override {
            return FieldCodec<V>::write(std::invoke(get, value), w);
        }
        void copy(const T& from, T& to) const override { std::invoke(set, to, V(std::invoke(get, from))); }
        void remap(T& value, const ObjectRemap& map) const override {
            if constexpr (requires(V & v) { FieldCodec<V>::remap(v, map); }) {
                V v = std::invoke(get, std::as_const(value));
                FieldCodec<V>::remap(v, map);
                std::invoke(set, value, std::move(v));
            }
        }
        std::string kind() const override { return FieldCodec<V>::kind(); }
    };
    bool acceptsName(const std::string& name) const;

    std::string _typeName;
    std::vector<std::unique_ptr<Slot>> _slots;
};

// The one field list of T.
template <class T>
FieldList<T>& fieldsOf() {
    static FieldList<T> list;
    return list;
}

// Returned by the register functions; chain .field(...) calls on it.
template <class T>
class FieldBinder {
public:
    explicit FieldBinder(FieldList<T>& list) : _list(&list) {}
    // The member may belong to a base class of T.
    template <class M, class C>
    requires std::is_base_of_v<C, T> FieldBinder& field(std::string name, M C::*member) {
        _list->add(std::move(name), static_cast<M T::*>(member));
        return *this;
    }
    // A value read through `get` and stored through `set`: member functions (of T or a base)
    // or callables taking the object, such as captureless lambdas.
    template <class Get, class Set>
    FieldBinder& property(std::string name, Get get, Set set) {
        _list->addProperty(std::move(name), std::move(get), std::move(set));
        return *this;
    }

private:
    FieldList<T>* _list;
};

// A class declares its fields in its own source, and registering it is one line:
//   static void bindFields(engine::FieldBinder<Mixer>& fields);      // in the class
//   void Mixer::bindFields(engine::FieldBinder<Mixer>& fields) {      // in mixer.cpp
//       fields.field("speed", &Mixer::speed).field("output", &Mixer::output);
//   }
//   registerComponent<Mixer>("Mixer");                                // in the area's list
// registerComponent, registerRecord and registerStruct call it when the class has one.
template <class T>
FieldBinder<T> bindDeclaredFields(FieldBinder<T> binder) {
    if constexpr (requires { T::bindFields(binder); }) T::bindFields(binder);
    return binder;
}

// Registers a plain struct used as a field of components and records (a list of steps).
// Registering again replaces the earlier declaration.
template <class T>
FieldBinder<T> registerStruct(std::string typeName) {
    FieldList<T>& list = fieldsOf<T>();
    list.clear();
    list.setTypeName(std::move(typeName));
    return bindDeclaredFields(FieldBinder<T>(list));
}

// Registered plain structs, as JSON objects.
template <class T>
struct FieldCodec {
    static_assert(std::is_class_v<T>, "no field kind for this type");
    static std::string kind() { return fieldsOf<T>().typeName(); }
    static bool read(const json& j, T& out, const FieldReader& r, const std::string& path) {
        if (!j.is_object()) {
            r.problem(path, "expected an object");
            return false;
        }
        fieldsOf<T>().read(j, out, r, path);
        return true;
    }
    static json write(const T& v, FieldWriter& w) { return fieldsOf<T>().write(v, w); }
    static void remap(T& v, const ObjectRemap& map) { fieldsOf<T>().remap(v, map); }
};

template <class T>
bool FieldList<T>::acceptsName(const std::string& name) const {
    if (name.empty() || name[0] == '$') {
        log::error("Field names may not be empty or begin with '$': " + name, _typeName);
        return false;
    }
    for (const auto& s : _slots)
        if (s->name == name) {
            log::error("Field declared twice: " + name, _typeName);
            return false;
        }
    return true;
}

template <class T>
template <class M>
void FieldList<T>::add(std::string name, M T::*member) {
    if (!acceptsName(name)) return;
    auto slot = std::make_unique<MemberSlot<M>>(member);
    slot->name = std::move(name);
    _slots.push_back(std::move(slot));
}

template <class T>
template <class Get, class Set>
void FieldList<T>::addProperty(std::string name, Get get, Set set) {
    if (!acceptsName(name)) return;
    auto slot = std::make_unique<PropertySlot<Get, Set>>(std::move(get), std::move(set));
    slot->name = std::move(name);
    _slots.push_back(std::move(slot));
}

template <class T>
void FieldList<T>::read(const json& object, T& out, const FieldReader& r, const std::string& path) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '$') continue;
        const Slot* slot = nullptr;
        for (const auto& s : _slots)
            if (s->name == key) slot = s.get();
        if (!slot) {
            r.problem(jsonPath(path, key),
                      "unknown field of " + (_typeName.empty() ? "this type" : _typeName));
            continue;
        }
        slot->read(it.value(), out, r, jsonPath(path, key));
    }
}

template <class T>
json FieldList<T>::write(const T& value, FieldWriter& w) const {
    json out = json::object();
    for (const auto& s : _slots) out[s->name] = s->write(value, w);
    return out;
}

template <class T>
json FieldList<T>::describe() const {
    json out = json::object();
    for (const auto& s : _slots) out[s->name] = s->kind();
    return out;
}

}  // namespace engine
