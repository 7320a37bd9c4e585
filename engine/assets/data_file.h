#pragma once
// One authored data file being read. Every problem found in it is one error line naming the
// file and the JSON path of the bad piece, e.g.
//   "scenes/level1.scene.json: /objects/3/components/1/speed: expected a number"
// and the reader goes on without that piece.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class DataFile {
public:
    // `name` is the path relative to the assets folder, as written in data.
    explicit DataFile(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // `path` is a JSON pointer ("/objects/0/name"); empty names the whole file.
    void problem(std::string_view path, std::string_view message) const;
    int problemCount() const { return _problems; }

    // Problems reported in any file since the program started; check-data counts with it.
    static int64_t totalProblems() { return _total.load(); }

private:
    std::string _name;
    mutable std::atomic<int> _problems{0};
    static inline std::atomic<int64_t> _total{0};
};

// JSON pointer of a member or an element under `parent`.
std::string jsonPath(std::string_view parent, std::string_view key);
std::string jsonPath(std::string_view parent, size_t index);

// Reads the file as one JSON object; a missing or damaged file is reported and gives nothing.
std::optional<nlohmann::json> readDataFile(const DataFile& file);

}  // namespace engine
