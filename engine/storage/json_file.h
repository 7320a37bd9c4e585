#pragma once
// Reads a file that must hold one JSON object, telling a missing file from a damaged one.
// Damaged means unreadable, not JSON (including a truncated text), not an object at the
// top, or nested deeper than anything this engine writes. Never throws on any content.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/atomic_file.h"

namespace engine {

enum class JsonFileState { Good, Missing, Damaged };

struct JsonFileRead {
    JsonFileState state = JsonFileState::Missing;
    nlohmann::json object = nlohmann::json::object();  // empty unless Good
    std::string problem;                               // why it is damaged
};

JsonFileRead readJsonObjectFile(const std::filesystem::path& path);
// The same check on a file already read (a Failed read is damaged, a Missing one missing).
JsonFileRead parseJsonObject(const FileRead& file);
// The same check on a text in memory.
JsonFileRead parseJsonObjectText(std::string_view text);

// The text this engine writes for a value: compact, invalid UTF-8 replaced rather than thrown on.
std::string jsonText(const nlohmann::json& value);

}  // namespace engine
