/*
 * Turns floats and parameter sets into text for log lines, with fixed words for values that are
 * not finite.
 */
#include "game/sdk/zelk_text.h"

#include <charconv>
#include <cmath>

namespace zelk {

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

std::string parametersText(const ZelkParameters& parameters) {
    // Broken UTF-8 in a string becomes the replacement character; the strict handler would throw
    // out of a log call.
    return ZelkAny(parameters).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace zelk
