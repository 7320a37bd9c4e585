#pragma once
// How the autoplay bot spends its cash. `Bot` saves up for the next room once it has half its
// price and then buys only small things; `Greedy` buys the cheapest thing it can afford at once
// and never saves up, which shows how the level paces a player who does not plan.

#include <optional>
#include <string_view>

enum class AutoplayStrategy { Bot, Greedy };

// The names the command line takes, in the enum's order.
inline constexpr std::string_view kAutoplayStrategyNames[] = {"bot", "greedy"};

inline std::optional<AutoplayStrategy> parseAutoplayStrategy(std::string_view name) {
    for (size_t i = 0; i < std::size(kAutoplayStrategyNames); ++i)
        if (kAutoplayStrategyNames[i] == name) return AutoplayStrategy(i);
    return std::nullopt;
}
