#pragma once
// The one short format of amounts shown anywhere in the game: 999, 1K, 1.5K, 2.5B, up to the
// "No" suffix (10^33); larger amounts fall back to an exponent form with a warning.

#include <array>
#include <string>

namespace game {

class ResourceFormat {
public:
    static constexpr std::array<const char*, 12> FormatSuffixes = {"",   "K",  "M",  "B",  "T",  "Q",
                                                                   "Qa", "Qi", "Sx", "Sp", "Oc", "No"};

    static std::string Format(double amount);

    // The decimal separator of the player's locale; "." unless a locale setting says otherwise.
    static void setDecimalSeparator(char separator);
    static char decimalSeparator();
};

}  // namespace game
