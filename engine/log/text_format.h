#pragma once
// Positional text formatting in the style the game's messages are written in:
// formatText("{0} of id {1} not found", "RoomSO", 3) -> "RoomSO of id 3 not found".
// An index without an argument is kept as written.

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class T>
std::string toText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

std::string formatTextArgs(std::string_view pattern, const std::string* args, int count);

template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
    const std::string texts[] = {std::string(), toText(args)...};
    return formatTextArgs(pattern, texts + 1, int(sizeof...(Args)));
}

}  // namespace engine
