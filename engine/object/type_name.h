#pragma once
// The unqualified name of a class, for log lines and the objects single instances are made on: typeNameOf<game::AI_PullProductState>()
// gives "AI_PullProductState". Read from the compiler's signature text, without RTTI.

#include <string_view>

namespace engine {

template <class T>
constexpr std::string_view typeNameOf() {
    std::string_view text = __PRETTY_FUNCTION__;
    const size_t start = text.find("T = ") + 4;
    std::string_view name = text.substr(start, text.find_first_of(";]", start) - start);
    const size_t templateArgs = name.find('<');
    const size_t qualifier = name.substr(0, templateArgs).rfind("::");
    return qualifier == std::string_view::npos ? name : name.substr(qualifier + 2);
}

}  // namespace engine
