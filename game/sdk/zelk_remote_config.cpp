/*
 * Reads one remote-configuration value as a C++ type and falls back to the caller's default. The
 * hook is handed that default, its answer is checked by holdsKind, and only a value that fits is
 * converted. Without a hook the default comes straight back.
 */
#include "game/sdk/zelk.h"

#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace zelk {
namespace {

template <class T>
bool holdsKind(const ZelkAny& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        // Compared as uint64_t, so a number above the int64_t range is refused instead of
        // wrapping: 3000000000 does not fit an int but fits an int64_t.
        if (value.is_number_unsigned())
            return value.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max());
        if (!value.is_number_integer()) return false;
        int64_t n = value.get<int64_t>();
        return n >= int64_t(std::numeric_limits<T>::min()) && n <= int64_t(std::numeric_limits<T>::max());
    } else if constexpr (std::is_floating_point_v<T>) {
        // Integers pass too, so a held 2 reads as 2.0f.
        return value.is_number();
    } else {
        return value.is_string();
    }
}

}  // namespace

template <class T>
T Zelk::REMOTECONFIG_Get(const std::string& key, T defaultValue) {
    auto get = hooks().FunctionRemoteConfigsGet;
    if (!get) return defaultValue;
    ZelkAny held = get(key, ZelkAny(defaultValue));
    if constexpr (std::is_same_v<T, ZelkAny>) {
        return held;
    } else {
        // A null reads as the empty string without a warning; for the bool and number types it
        // falls through to the default.
        if constexpr (std::is_same_v<T, std::string>)
            if (held.is_null()) return {};
        if (holdsKind<T>(held)) return held.template get<T>();
        engine::log::warning("ZelSdk.REMOTECONFIG_Get key: " + key +
                             " holds a value of another kind; the default is used");
        return defaultValue;
    }
}

// The template's body is in a source file, so other sources can link only against these types; a
// new type needs its own line.
template bool Zelk::REMOTECONFIG_Get<bool>(const std::string&, bool);
template int Zelk::REMOTECONFIG_Get<int>(const std::string&, int);
template int64_t Zelk::REMOTECONFIG_Get<int64_t>(const std::string&, int64_t);
template float Zelk::REMOTECONFIG_Get<float>(const std::string&, float);
template double Zelk::REMOTECONFIG_Get<double>(const std::string&, double);
template std::string Zelk::REMOTECONFIG_Get<std::string>(const std::string&, std::string);
template ZelkAny Zelk::REMOTECONFIG_Get<ZelkAny>(const std::string&, ZelkAny);

}  // namespace zelk
