#pragma once
// Enums in data are written by member name. Register the names once, next to the enum:
//   registerEnum<RoomId>("RoomId", {{"Fruit", RoomId::Fruit}, {"Juice", RoomId::Juice}});
// A value without a registered name is read and written as its number.

#include "engine/assets/field_codec.h"

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class E>
struct EnumNames {
    static std::string& typeName() {
        static std::string name = "enum";
        return name;
    }
    static std::vector<std::pair<std::string, E>>& list() {
        static std::vector<std::pair<std::string, E>> names;
        return names;
    }
    static const std::string* nameOf(E value) {
        for (const auto& [name, v] : list())
            if (v == value) return &name;
        return nullptr;
    }
    static const E* valueOf(std::string_view name) {
        for (const auto& [n, v] : list())
            if (n == name) return &v;
        return nullptr;
    }
};

template <class E>
requires std::is_enum_v<E>
void registerEnum(std::string typeName, std::initializer_list<std::pair<const char*, E>> names) {
    EnumNames<E>::typeName() = std::move(typeName);
    auto& list = EnumNames<E>::list();
    list.clear();
    for (const auto& [name, value] : names) list.emplace_back(name, value);
}

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    using Number = std::underlying_type_t<E>;
    static std::string kind() { return EnumNames<E>::typeName(); }
    static bool read(const json& j, E& out, const FieldReader& r, const std::string& path) {
        if (j.is_string()) {
            const std::string& name = j.get_ref<const std::string&>();
            if (const E* value = EnumNames<E>::valueOf(name)) {
                out = *value;
                return true;
            }
            r.problem(path, "\"" + name + "\" is not a " + kind() + expectedNames());
            return false;
        }
        if (j.is_number_integer()) {
            Number number{};
            if (!FieldCodec<Number>::read(j, number, r, path)) return false;
            out = E(number);
            return true;
        }
        r.problem(path, "expected the name of a " + kind() + expectedNames());
        return false;
    }
    static json write(E v, FieldWriter&) {
        if (const std::string* name = EnumNames<E>::nameOf(v)) return *name;
        return json(static_cast<Number>(v));
    }

private:
    static std::string expectedNames() {
        const auto& list = EnumNames<E>::list();
        if (list.empty()) return "";
        std::string out = " (one of ";
        for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i].first;
        return out + ")";
    }
};

template <class E>
requires std::is_enum_v<E>
struct MapKey<E> {
    static bool parse(const std::string& text, E& out) {
        if (const E* value = EnumNames<E>::valueOf(text)) {
            out = *value;
            return true;
        }
        std::underlying_type_t<E> number{};
        if (!MapKey<std::underlying_type_t<E>>::parse(text, number)) return false;
        out = E(number);
        return true;
    }
    static std::string text(E k) {
        const std::string* name = EnumNames<E>::nameOf(k);
        return name ? *name : std::to_string(static_cast<std::underlying_type_t<E>>(k));
    }
};

}  // namespace engine
