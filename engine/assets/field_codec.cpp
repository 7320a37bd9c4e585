/*
 * Holds the codec parts that need no template: float formatting, fixed-size number lists,
 * rotations and colours, plus the default reader and writer, which know no scene objects.
 * Rotations and colours are both built on readNumbers and writeNumbers, so they share their error
 * reports and float formatting.
 */
#include "engine/assets/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

Object* FieldReader::findLocal(const std::string&, const std::string& path) const {
    problem(path, "references to scene objects are not allowed here");
    return nullptr;
}

json FieldWriter::referenceTo(const Object*) {
    return nullptr;
}

// JSON has no infinity or NaN, so these become null. Otherwise 0.1f is printed as "0.1" and parsed
// back as the double nearest to that text, where a plain cast would keep the float's error. One
// byte of the buffer is held back for the terminator strtod needs.
json floatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return double(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Numbers before a bad one are already in `out` when this returns false, so callers pass a local
// buffer and copy it on success.
bool readNumbers(const json& j, float* out, int count, const FieldReader& r, const std::string& path) {
    if (!j.is_array() || int(j.size()) != count) {
        r.problem(path, "expected a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!j[size_t(i)].is_number()) {
            r.problem(jsonPath(path, size_t(i)), "expected a number");
            return false;
        }
        out[i] = j[size_t(i)].get<float>();
    }
    return true;
}

json writeNumbers(const float* values, int count) {
    json out = json::array();
    for (int i = 0; i < count; ++i) out.push_back(floatJson(values[i]));
    return out;
}

bool FieldCodec<Quat>::read(const json& j, Quat& out, const FieldReader& r, const std::string& path) {
    float degrees[3];
    if (!readNumbers(j, degrees, 3, r, path)) return false;
    out = eulerToQuat({degrees[0], degrees[1], degrees[2]});
    return true;
}

json FieldCodec<Quat>::write(const Quat& q, FieldWriter&) {
    Vec3 degrees = quatToEuler(q);
    // Rounded so that authored angles come back as written (90, not 89.99999).
    for (int i = 0; i < 3; ++i) {
        // Rounded to four decimals; an angle that rounds up to a full turn is brought back, so
        // 359.99999 is written as 0 and not 360.
        float rounded = std::round(degrees[i] * 1e4f) / 1e4f;
        degrees[i] = rounded >= 360.f ? rounded - 360.f : rounded;
    }
    return writeNumbers(&degrees[0], 3);
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits make a channel: "#FF8000" gives 1, 128/255 and 0, and alpha keeps its default of 1.
// `out` is set once all digits have proved valid.
bool parseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = float(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

bool FieldCodec<Color>::read(const json& j, Color& out, const FieldReader& r, const std::string& path) {
    if (j.is_string()) {
        if (parseHexColor(j.get<std::string>(), out)) return true;
        r.problem(path, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    // Three numbers leave alpha at 1. Any other shape is read as four, so the report for a wrong
    // length asks for 4 numbers.
    int count = j.is_array() && j.size() == 3 ? 3 : 4;
    if (!readNumbers(j, channels, count, r, path)) return false;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Written as numbers and not as hex text, so channels that fall between the 255 steps, or above 1,
// are kept.
json FieldCodec<Color>::write(const Color& c, FieldWriter&) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    return writeNumbers(channels, 4);
}

}  // namespace engine
