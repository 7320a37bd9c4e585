/*
 * Loads a small JSON object once and serves typed reads from memory. Getters go through find() and
 * setters through set(), which, like the deletes, raises _changed only when it alters something.
 * save() writes the whole object when that flag is up and lowers it only on success, so a failed
 * save is tried again by the next save(), at the latest by the destructor.
 */
#include "engine/storage/preferences.h"

#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_file.h"

namespace engine {

Preferences::Preferences(std::filesystem::path folder) : _path(folder / defaultFileName) {
    JsonFileRead file = readJsonObjectFile(_path);
    if (file.state == JsonFileState::Good) {
        _values = std::move(file.object);
    } else if (file.state == JsonFileState::Damaged) {
        std::string error;
        std::filesystem::path aside = moveAside(_path, error);
        log::error(formatText("Preferences file {0} is damaged ({1}); {2}; using defaults", _path.string(),
                              file.problem, aside.empty() ? error : "moved aside to " + aside.string()));
    }
}

Preferences::~Preferences() {
    save();
}

bool Preferences::has(std::string_view key) const {
    return find(key) != nullptr;
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const nlohmann::json* value = find(key);
    if (!value) return fallback;
    // Tested first because is_number_integer() is also true for unsigned values:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range
    // check. Here it exceeds 2147483647 and gives the fallback.
    if (value->is_number_unsigned()) {
        auto number = value->get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<int>::max()) ? int(number) : fallback;
    }
    if (value->is_number_integer()) {
        auto number = value->get<std::int64_t>();
        bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        return fits ? int(number) : fallback;
    }
    return fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const nlohmann::json* value = find(key);
    return value && value->is_number() ? value->get<float>() : fallback;
}

std::string Preferences::getString(std::string_view key, std::string fallback) const {
    const nlohmann::json* value = find(key);
    return value && value->is_string() ? value->get<std::string>() : std::move(fallback);
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, value);
}

void Preferences::setFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which the getters would answer
    // with their fallback after the next load.
    if (!std::isfinite(value)) {
        log::warning(formatText("Preference {0} not set: {1} is not a finite number", key, value));
        return;
    }
    // Stored as a floating-point number even when whole, so it reads back as a float.
    set(key, nlohmann::json::number_float_t(value));
}

void Preferences::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

void Preferences::deleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    _changed = true;
}

void Preferences::deleteAll() {
    if (_values.empty()) return;
    _values = nlohmann::json::object();
    _changed = true;
}

bool Preferences::save() {
    if (!_changed) return true;
    std::string error;
    if (!writeFileAtomically(_path,
                             _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                             FileBackup::None, error)) {
        log::error(formatText("Preferences file {0} not saved: {1}", _path.string(), error));
        return false;
    }
    _changed = false;
    return true;
}

// The pointer leads into _values, so it is good only until the next change to the preferences.
const nlohmann::json* Preferences::find(std::string_view key) const {
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &*found;
}

void Preferences::set(std::string_view key, nlohmann::json value) {
    auto found = _values.find(key);
    // JSON numbers compare by value across types, so 1 equals 1.0. Without the type test,
    // setFloat() with 1.0 over a stored int 1 would be dropped, and getInt() would go on returning
    // 1 instead of its fallback.
    if (found != _values.end() && *found == value && found->type() == value.type()) return;
    _values[std::string(key)] = std::move(value);
    _changed = true;
}

}  // namespace engine
