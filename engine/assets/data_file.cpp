/*
 * Reads one authored JSON file and reports what is wrong with it. readDataFile resolves the path
 * and reads the object, and its failures go through DataFile::problem, which counts them for the
 * file and for the whole program before logging a line.
 */
#include "engine/assets/data_file.h"

#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/storage/json_file.h"

namespace engine {

void DataFile::problem(std::string_view path, std::string_view message) const {
    ++_problems;
    ++_total;
    std::string line = _name;
    line += ": ";
    if (!path.empty()) {
        line += path;
        line += ": ";
    }
    line += message;
    log::error(line);
}

// '~' and '/' have a meaning of their own in a JSON pointer, so they are escaped inside a key:
// "a/b~c" under "/x" gives "/x/a~1b~0c".
std::string jsonPath(std::string_view parent, std::string_view key) {
    std::string out(parent);
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string jsonPath(std::string_view parent, size_t index) {
    return std::string(parent) + '/' + std::to_string(index);
}

std::optional<nlohmann::json> readDataFile(const DataFile& file) {
    auto path = assetFile(file.name());
    if (!path) {
        file.problem("", "the path must stay inside the assets folder");
        return std::nullopt;
    }
    JsonFileRead read = readJsonObjectFile(*path);
    switch (read.state) {
        case JsonFileState::Good:
            return std::move(read.object);
        case JsonFileState::Missing:
            file.problem("", "file not found");
            break;
        case JsonFileState::Damaged:
            file.problem("", read.problem);
            break;
    }
    return std::nullopt;
}

}  // namespace engine
