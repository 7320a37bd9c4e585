#pragma once
// Stored preferences: a few small values kept outside the save file, ints, floats and
// strings by key, in "prefs.json" inside the given folder.
//
// Contract:
// - Main thread only. Setters and deletes change memory; save() writes the file at once
//   (synchronously: it is a few hundred bytes) and atomically, through a temporary file
//   renamed over the old one. The destructor saves changes not saved yet. Nothing is
//   written when nothing changed.
// - A value keeps the type it was last set with; a getter of another type returns its
//   fallback (getFloat also takes a whole number, as a hand-edited file may hold).
// - A float that is not finite cannot be stored: a warning is logged and the old value stays.
// - A damaged file is moved aside as "prefs.json.damaged-<date>-<time>" with one error line
//   and the defaults (no keys at all) are used.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Preferences {
public:
    static constexpr std::string_view defaultFileName = "prefs.json";

    // Reads "prefs.json" in `folder` (the folder is created on the first save).
    explicit Preferences(std::filesystem::path folder);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool has(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // True when every change is on disk; a failure is logged and the changes stay to save later.
    bool save();

    const std::filesystem::path& path() const { return _path; }

private:
    const nlohmann::json* find(std::string_view key) const;
    void set(std::string_view key, nlohmann::json value);

    std::filesystem::path _path;
    nlohmann::json _values = nlohmann::json::object();
    bool _changed = false;
};

}  // namespace engine
