/*
 * Checks saved JSON values on the way in and out, so that reading a row never has to convert a
 * number its field cannot hold. On reading, a row is compared field by field with a default-made
 * shape: a wrong kind rejects the row, while an out-of-range number is moved to the nearest limit
 * and noted. On writing, a recursive pass brings real numbers back inside the same limits. The
 * range helpers for single values apply the same idea to bounds the caller chooses. Nothing here
 * keeps state; results go into the caller's arguments.
 */
#include "game/core/saved_value_checks.h"

#include "engine/log/text_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

using nlohmann::json;

// A double holds both int limits exactly, so comparing against them and casting them back to int
// loses nothing.
constexpr double kIntLow = double(std::numeric_limits<int>::min());
constexpr double kIntHigh = double(std::numeric_limits<int>::max());
constexpr double kRealHigh = double(std::numeric_limits<float>::max());

std::string describe(const json& value) {
    // With the default error handler, dump throws on a text that is not valid UTF-8; replacing the
    // bad bytes lets a damaged save still be described.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

const char* kindName(const json& value) {
    if (value.is_boolean()) return "true or false";
    if (value.is_string()) return "a text";
    if (value.is_number()) return "a number";
    // What is left is null, an object or an array, for which the library's own type name is used.
    return value.type_name();
}

// A number for a whole-number field, within the range of int.
void clampWhole(json& value, std::string_view field, std::vector<std::string>& clamped) {
    // This test must come first: is_number_integer is also true for unsigned values, and one above
    // the int64 range would turn negative when read as int64. 3000000000 becomes 2147483647 here.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(kIntHigh)) {
            clamped.push_back(engine::formatText("{0} {1} out of range, set to {2}", field, describe(value),
                                                 int(kIntHigh)));
            value = int(kIntHigh);
        }
        return;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < std::int64_t(kIntLow) || number > std::int64_t(kIntHigh)) {
            int edge = number < 0 ? int(kIntLow) : int(kIntHigh);
            clamped.push_back(engine::formatText("{0} {1} out of range, set to {2}", field, describe(value), edge));
            value = edge;
        }
        return;
    }
    // Only a number stored with a fraction or exponent gets here. NaN fails both comparisons, so
    // it needs its own test and becomes 0. The range is settled before the cast below, because
    // converting an out-of-range double to int is undefined behaviour.
    double number = value.get<double>();
    if (std::isnan(number) || number < kIntLow || number > kIntHigh) {
        int edge = std::isnan(number) ? 0 : number < 0 ? int(kIntLow) : int(kIntHigh);
        clamped.push_back(engine::formatText("{0} {1} out of range, set to {2}", field, describe(value), edge));
        value = edge;
        return;
    }
    value = int(number);  // a fraction is dropped, as any reader of a whole number would
}

// A number for a real field, within the range of float.
void clampReal(json& value, std::string_view field, std::vector<std::string>& clamped) {
    if (!value.is_number_float()) {
        // Whole numbers up to 2^64 are far inside the range of float.
        return;
    }
    double number = value.get<double>();
    if (std::isfinite(number) && std::fabs(number) <= kRealHigh) return;
    double edge = std::isnan(number) ? 0.0 : number < 0 ? -kRealHigh : kRealHigh;
    // dump writes NaN and infinity as "null", so std::to_string is used to make the note show the
    // real value.
    clamped.push_back(engine::formatText("{0} {1} out of range, set to {2}", field,
                                         std::isfinite(number) ? describe(value) : std::to_string(number), edge));
    value = edge;
}

}  // namespace

bool parseRowKey(std::string_view key, int& id) {
    // A minus sign is accepted; a plus sign, leading space or trailing text is not. For "12x",
    // `id` is already set to 12 when the end check fails, so it may be used only after a true
    // result.
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    return error == std::errc() && end == key.data() + key.size() && !key.empty();
}

bool checkStoredRow(json& stored, const json& shape, std::string& problem, std::vector<std::string>& clamped) {
    if (!stored.is_object()) {
        problem = engine::formatText("the row is {0}, not an object", kindName(stored));
        return false;
    }
    // The shape drives the loop, so stored fields it does not have stay untouched. Objects and
    // arrays are compared by kind only; their contents are not visited. When a later field damages
    // the row, earlier fields may already be clamped and noted.
    for (const auto& [field, expected] : shape.items()) {
        auto found = stored.find(field);
        if (found == stored.end() || expected.is_null()) continue;  // a missing field keeps its default
        json& value = *found;
        bool sameKind = (expected.is_boolean() && value.is_boolean()) ||
                        (expected.is_string() && value.is_string()) ||
                        (expected.is_number() && value.is_number()) ||
                        (expected.is_object() && value.is_object()) || (expected.is_array() && value.is_array());
        if (!sameKind) {
            problem = engine::formatText("{0} is {1} ({2}), not {3}", field, kindName(value), describe(value),
                                         kindName(expected));
            return false;
        }
        // The shape's number type decides, not the stored one: 2.5 in a whole field becomes 2,
        // while 3 in a real field stays as it is. Floats are tested first because is_number is
        // true for them too.
        if (expected.is_number_float())
            clampReal(value, field, clamped);
        else if (expected.is_number())
            clampWhole(value, field, clamped);
    }
    return true;
}

void clampForWriting(json& value) {
    if (value.is_number_float()) {
        double number = value.get<double>();
        // NaN is handled apart, since `number < 0` is false for it and it would otherwise become
        // the largest float. Infinities do go to the float limit of their sign.
        if (std::isnan(number))
            value = 0.0;
        else if (!(std::fabs(number) <= kRealHigh))
            value = number < 0 ? -kRealHigh : kRealHigh;
    } else if (value.is_structured()) {
        for (json& item : value) clampForWriting(item);
    }
}

// Needs low <= high. With the range 0 to 100, -5 becomes 0 and 250 becomes 100; a value already
// inside leaves no note.
void clampSaved(int& value, int low, int high, std::string_view field, std::vector<std::string>& clamped) {
    if (value >= low && value <= high) return;
    int edge = value < low ? low : high;
    clamped.push_back(engine::formatText("{0} {1} out of range, set to {2}", field, value, edge));
    value = edge;
}

void clampSaved(float& value, float low, float high, std::string_view field, std::vector<std::string>& clamped) {
    if (value >= low && value <= high) return;
    // NaN fails the range test above and ends at `low`, not at 0 as in clampReal.
    float edge = std::isnan(value) || value < low ? low : high;
    clamped.push_back(engine::formatText("{0} {1} out of range, set to {2}", field, value, edge));
    value = edge;
}

void clampSaved(double& value, double low, double high, std::string_view field,
                std::vector<std::string>& clamped) {
    if (value >= low && value <= high) return;
    double edge = std::isnan(value) || value < low ? low : high;
    clamped.push_back(engine::formatText("{0} {1} out of range, set to {2}", field, value, edge));
    value = edge;
}

double largestSavedReal() {
    return kRealHigh;
}

}  // namespace game
