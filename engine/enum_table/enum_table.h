#pragma once
// The names of an enum's members, written once next to the enum:
//   enum class Fit { Unconstrained, PreferredSize };
//   constexpr auto enumTable(Fit) {
//       return engine::makeEnumTable<Fit>("FitMode", {{"Unconstrained", Fit::Unconstrained},
//                                                     {"PreferredSize", Fit::PreferredSize}});
//   }
// The function lives in the enum's namespace (after the class for a member enum), where the
// field codec and enumName() find it. Data names members by these names.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

template <class E, std::size_t N>
struct EnumTable {
    std::string_view type;  // the enum's name in data and in messages
    std::array<EnumName<E>, N> names;

    constexpr std::optional<std::string_view> nameOf(E value) const {
        for (const auto& entry : names)
            if (entry.value == value) return entry.name;
        return std::nullopt;
    }
    constexpr std::optional<E> valueOf(std::string_view name) const {
        for (const auto& entry : names)
            if (entry.name == name) return entry.value;
        return std::nullopt;
    }
};

template <class E, std::size_t N>
constexpr EnumTable<E, N> makeEnumTable(std::string_view type, const EnumName<E> (&names)[N]) {
    EnumTable<E, N> table{type, {}};
    for (std::size_t i = 0; i < N; ++i) table.names[i] = names[i];
    return table;
}

template <class E>
concept NamedEnum = requires(E e) { enumTable(e).nameOf(e); };

// The member's name, or `unknown` for a value without one.
template <NamedEnum E>
constexpr std::string_view enumName(E value, std::string_view unknown = "Unknown") {
    return enumTable(value).nameOf(value).value_or(unknown);
}

}  // namespace engine
