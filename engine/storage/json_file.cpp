/*
 * Turns a file or a text in memory into one JSON object with a Good, Missing or Damaged state:
 * readJsonObjectFile() feeds parseJsonObject(), which settles missing and failed reads itself and
 * passes only text that was really read to parseJsonObjectText().
 */
#include "engine/storage/json_file.h"

#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

// Deeper values would make writing them back recurse past the stack.
constexpr int maximumDepth = 256;

}  // namespace

JsonFileRead readJsonObjectFile(const std::filesystem::path& path) {
    return parseJsonObject(readWholeFile(path));
}

JsonFileRead parseJsonObject(const FileRead& file) {
    if (file.state == FileReadState::Missing) return {};
    if (file.state == FileReadState::Failed) {
        JsonFileRead result;
        result.state = JsonFileState::Damaged;
        result.problem = file.error;
        return result;
    }
    return parseJsonObjectText(file.text);
}

JsonFileRead parseJsonObjectText(std::string_view text) {
    JsonFileRead result;
    result.state = JsonFileState::Damaged;
    bool tooDeep = false;
    auto watchDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // Refusing a value only drops it while parsing goes on, so the flag remembers the excess.
        // The outermost value is at depth 0: something at depth 256 still passes, at 257 it does
        // not.
        if (depth > maximumDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json parsed = nlohmann::json::parse(text, watchDepth, false);
    // Tested first, because refused values can leave a result that looks like broken JSON or
    // merely lacks a part.
    if (tooDeep) {
        result.problem = "nested too deeply";
    } else if (parsed.is_discarded()) {
        result.problem = text.empty() ? "empty file" : "not valid JSON or cut short";
    } else if (!parsed.is_object()) {
        result.problem = "not a JSON object";
    } else {
        result.state = JsonFileState::Good;
        result.object = std::move(parsed);
    }
    return result;
}

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
