/*
 * Converts enums between their values and the text or numbers in data. EnumNames looks names up in
 * the enum's table; the field codec and the map key codec build on it and fall back to the
 * underlying integer's codec when there is no name.
 */
#pragma once
// Enums in data are written by member name, from the table declared next to the enum (see
// engine/enum_table/enum_table.h). An enum without a table, or a value without a name, is
// read and written as its number.

#include "engine/assets/field_codec.h"
#include "engine/enum_table/enum_table.h"

#include <optional>
#include <string>
#include <type_traits>

namespace engine {

// Hides whether an enum has a table: without one the lookups give nothing, and callers take the
// number path. E{} is passed to enumTable just to select the table by type; its value does not
// matter there.
template <class E>
requires std::is_enum_v<E>
struct EnumNames {
    static std::string typeName() {
        if constexpr (NamedEnum<E>) return std::string(enumTable(E{}).type);
        return "enum";
    }
    static std::optional<std::string> nameOf(E value) {
        if constexpr (NamedEnum<E>) {
            if (auto name = enumTable(value).nameOf(value)) return std::string(*name);
        }
        return std::nullopt;
    }
    static std::optional<E> valueOf(std::string_view name) {
        if constexpr (NamedEnum<E>) return enumTable(E{}).valueOf(name);
        return std::nullopt;
    }
    // " (one of A, B)", or nothing for an enum without names.
    static std::string expected() {
        if constexpr (NamedEnum<E>) {
            std::string out = " (one of ";
            bool first = true;
            for (const auto& entry : enumTable(E{}).names) {
                out += (first ? "" : ", ") + std::string(entry.name);
                first = false;
            }
            return out + ")";
        }
        return "";
    }
};

// A name is tried for strings and a number for JSON integers; 3.0 is refused because JSON holds it
// as a float. `out` changes only on success, so a failed read leaves the field as it was.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    using Number = std::underlying_type_t<E>;
    static std::string kind() { return EnumNames<E>::typeName(); }
    static bool read(const json& j, E& out, const FieldReader& r, const std::string& path) {
        if (j.is_string()) {
            const std::string& name = j.get_ref<const std::string&>();
            if (std::optional<E> value = EnumNames<E>::valueOf(name)) {
                out = *value;
                return true;
            }
            r.problem(path, "\"" + name + "\" is not a " + kind() + EnumNames<E>::expected());
            return false;
        }
        if (j.is_number_integer()) {
            Number number{};
            // Going through the integer's codec checks the range before the cast: 300 for an enum
            // stored in a uint8_t is reported and not wrapped to 44. A number in range is accepted
            // even when no member has it.
            if (!FieldCodec<Number>::read(j, number, r, path)) return false;
            out = E(number);
            return true;
        }
        r.problem(path, "expected the name of a " + kind() + EnumNames<E>::expected());
        return false;
    }
    static json write(E v, FieldWriter&) {
        if (std::optional<std::string> name = EnumNames<E>::nameOf(v)) return *name;
        return json(static_cast<Number>(v));
    }
};

// Object keys are always text, so a number arrives as "3": names are tried first, then the text is
// parsed as the underlying integer. text() writes the same two forms, which lets a value without a
// name survive being written and read back.
template <class E>
requires std::is_enum_v<E>
struct MapKey<E> {
    static bool parse(const std::string& text, E& out) {
        if (std::optional<E> value = EnumNames<E>::valueOf(text)) {
            out = *value;
            return true;
        }
        std::underlying_type_t<E> number{};
        if (!MapKey<std::underlying_type_t<E>>::parse(text, number)) return false;
        out = E(number);
        return true;
    }
    static std::string text(E k) {
        std::optional<std::string> name = EnumNames<E>::nameOf(k);
        return name ? *name : std::to_string(static_cast<std::underlying_type_t<E>>(k));
    }
};

}  // namespace engine
