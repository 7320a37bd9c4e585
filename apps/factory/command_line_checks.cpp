/*
 * Builds CLI11 validators that return an empty string to accept a value and a message to refuse
 * it. The number checks parse the whole text first, then test its range.
 */
#include "command_line_checks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// The whole text as a number, or NaN when it is not one.
double parseNumber(const std::string& text) {
    // strtod would turn an empty text into 0 with end at the text's end, which would pass as a
    // number.
    if (text.empty()) return std::nan("");
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Trailing characters leave end short of the text's end, so "12abc" becomes NaN. An overflow
    // such as "1e999" comes back as infinity, and the callers' isfinite test refuses both.
    return end == text.c_str() + text.size() ? value : std::nan("");
}

// to_string writes six decimals, so 0.5 starts as "0.500000" and ends as "0.5". The point stops
// the trimming: 10 goes through "10." to "10" and keeps its own zero.
std::string formatNumber(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

CLI::Validator finiteNumberIn(double low, double high) {
    std::string range = "[" + formatNumber(low) + ", " + formatNumber(high) + "]";
    return CLI::Validator(
        [low, high, range](std::string& text) -> std::string {
            double value = parseNumber(text);
            if (!std::isfinite(value)) return "\"" + text + "\" is not a finite number";
            if (value < low || value > high) return "\"" + text + "\" is outside " + range;
            return {};
        },
        "NUMBER in " + range);
}

CLI::Validator finitePositiveNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = parseNumber(text);
            if (!std::isfinite(value)) return "\"" + text + "\" is not a finite number";
            if (value <= 0) return "\"" + text + "\" must be above 0";
            return {};
        },
        "NUMBER > 0");
}

CLI::Validator positiveWholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::int64_t value = 0;
            // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused.
            // "-3" does parse and fails the later test for 1 or more.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc::result_out_of_range) return "\"" + text + "\" is too large";
            if (error != std::errc() || end != text.data() + text.size())
                return "\"" + text + "\" is not a whole number";
            if (value < 1) return "\"" + text + "\" must be 1 or more";
            return {};
        },
        "COUNT >= 1");
}

CLI::Validator nonEmptyText(std::string what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? what + " must not be empty" : ""; },
        "TEXT");
}
