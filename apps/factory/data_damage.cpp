/*
 * Looks for damage in the assets folder and reports each find through engine::DataFile. The three
 * counting functions share one method: they note DataFile's running total, do their checks, and
 * return the difference, so problems reported by the engine's readers in between count as well.
 * They walk the same sorted file list and read JSON either quietly or through the reporting
 * reader.
 */
#include "data_damage.h"

#include "engine/assets/assets_root.h"
#include "engine/assets/data_file.h"
#include "engine/render/image.h"
#include "engine/log/log.h"
#include "engine/scene_files/build_list.h"
#include "engine/scene_files/scene_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Files of the assets folder (relative, sorted); links are listed, not followed.
std::vector<std::string> assetFiles(const fs::path& root) {
    // Directories are left out, but a link to a directory stays in the list so that leadsOutOf can
    // judge it. A folder that cannot be opened gives an empty list instead of an exception.
    // Sorting keeps the problem lines in the same order from run to run.
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) continue;
        files.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Both paths are resolved before they are compared, so a link written with ".." is judged by where
// it ends up.
bool leadsOutOf(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return false;
    fs::path target = fs::weakly_canonical(file, ec);
    fs::path base = fs::weakly_canonical(root, ec);
    // Compares path parts, not characters. With root /a/assets, a target of /a/assets/x.png uses
    // up the whole root and stays inside, while /a/assets2/x.png differs at the second name and
    // leads out.
    auto [rootEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return ec || rootEnd != base.end();
}

// The file as JSON, without a word when it does not parse.
std::optional<nlohmann::json> parseQuietly(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The false turns exceptions off: broken JSON comes back as a discarded value. An array or a
    // bare number is refused as well, because the callers look up keys.
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// Both ways give the record or nothing; they differ in whether a failed read gets its own problem
// line.
std::optional<nlohmann::json> readRecord(const std::string& rel, bool report) {
    if (report) return engine::readDataFile(engine::DataFile(rel));
    return parseQuietly(engine::assetsRoot() / rel);
}

void checkBuildList(bool report) {
    engine::DataFile list{"scenes/build_list.json"};
    if (report) engine::readBuildList();  // reports a list that does not parse and its missing scenes
    // Read again without reports, because the checks below need the raw array, including entries
    // that are not strings.
    std::optional<nlohmann::json> raw = parseQuietly(engine::assetsRoot() / list.name());
    if (!raw || !raw->contains("scenes") || !(*raw)["scenes"].is_array()) return;
    const nlohmann::json& scenes = (*raw)["scenes"];
    if (scenes.size() < 3)
        list.problem("/scenes", "expected the SDK scene, the start scene and at least one level scene");
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) continue;
        std::string path = scenes[i].get<std::string>();
        if (!engine::assetFile(path)) continue;  // reported by the build list
        std::optional<nlohmann::json> scene = readRecord(path, report);
        if (!scene) continue;  // reported by the reader
        auto objects = scene->find("objects");
        // Entries 0 and 1 are the SDK and start scenes, which may be without objects. From index 2
        // on, a missing list, a value that is not an array and an empty array are the same
        // problem.
        if (i >= 2 && (objects == scene->end() || !objects->is_array() || objects->empty()))
            engine::DataFile(path).problem("/objects", "a level scene without any object");
    }
}

}  // namespace

int countStructuralDamage(bool reportUnparsableFiles) {
    // The total covers the whole process, so only the difference belongs to this call: 5 before
    // and 7 after returns 2.
    int64_t before = engine::DataFile::totalProblems();
    checkBuildList(reportUnparsableFiles);
    fs::path root = engine::assetsRoot();
    int cashRecords = 0;
    for (const std::string& rel : assetFiles(root)) {
        // Tested before any reading, so nothing outside the folder is opened here. A Cash record
        // behind such a link is not counted either, and can bring a second problem below.
        if (leadsOutOf(root / rel, root)) {
            engine::DataFile(rel).problem("", "a link that leads out of the assets folder");
            continue;
        }
        if (!rel.starts_with("Tandemo/") || !rel.ends_with(".json")) continue;
        std::optional<nlohmann::json> record = readRecord(rel, reportUnparsableFiles);
        if (record && record->value("$type", "") == "ResourceSO" && record->value("resourceType", "") == "Cash")
            ++cashRecords;
    }
    // Counted over the whole walk, because neither a missing record nor a duplicate shows from one
    // file alone.
    if (cashRecords != 1)
        engine::DataFile("Tandemo/Resources")
            .problem("", cashRecords == 0 ? "no resource record of Cash"
                                          : std::to_string(cashRecords) + " resource records of Cash; one is needed");
    return int(engine::DataFile::totalProblems() - before);
}

int countUndecodableSprites() {
    fs::path root = engine::assetsRoot();
    int64_t before = engine::DataFile::totalProblems();
    std::vector<std::string> bad;
    {
        // The capture lasts to the end of this block. The bad names are collected here and
        // reported after it, since problem lines written inside would be captured too.
        engine::LogCapture quiet;  // readPng's own warning gives way to the problem line
        for (const std::string& rel : assetFiles(root))
            if (rel.ends_with(".png") && !leadsOutOf(root / rel, root) && !engine::readPng(root / rel))
                bad.push_back(rel);
    }
    for (const std::string& rel : bad) engine::DataFile(rel).problem("", "not a PNG that can be decoded");
    return int(engine::DataFile::totalProblems() - before);
}

// A room record whose lists are empty plays on with logged misses at every price asked; the
// data is plainly incomplete, so check-data names it.
int countEmptyRoomTables() {
    fs::path root = engine::assetsRoot();
    int64_t before = engine::DataFile::totalProblems();
    // A missing key, a value of another type and [] all count as empty.
    auto empty = [](const nlohmann::json& record, const char* key) {
        auto found = record.find(key);
        return found == record.end() || !found->is_array() || found->empty();
    };
    for (const std::string& rel : assetFiles(root)) {
        if (!rel.starts_with("Tandemo/") || !rel.ends_with(".json") || leadsOutOf(root / rel, root)) continue;
        // A record that does not parse is skipped without a line of its own.
        std::optional<nlohmann::json> record = parseQuietly(root / rel);
        if (!record || record->value("$type", "") != "RoomSO") continue;
        engine::DataFile file(rel);
        if (empty(*record, "_productionPlatformUnlockLevels"))
            file.problem("/_productionPlatformUnlockLevels", "a room without platform unlock levels");
        // A record without useFormula is taken as priced by table, so it needs both price lists.
        if (!record->value("useFormula", false)) {
            if (empty(*record, "sellAr")) file.problem("/sellAr", "a room priced by table with no sell prices");
            if (empty(*record, "upgradeAr")) file.problem("/upgradeAr", "a room priced by table with no upgrade costs");
        }
        auto upgrades = record->find("_roomUpgrades");
        // Having no upgrade list is allowed; only the entries of an existing list are checked for
        // steps.
        if (upgrades == record->end() || !upgrades->is_array()) continue;
        for (size_t i = 0; i < upgrades->size(); ++i)
            if ((*upgrades)[i].is_object() && empty((*upgrades)[i], "upgradesAr"))
                file.problem(engine::jsonPath(engine::jsonPath("/_roomUpgrades", i), "upgradesAr"),
                             "an upgrade without any step");
    }
    return int(engine::DataFile::totalProblems() - before);
}
