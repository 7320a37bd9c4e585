/*
 * Runs the normal loaders over the assets folder and counts what they report. checkAllData()
 * clears the caches, sorts the files into kinds by their endings, reads the build list, then
 * records, templates and scenes, and calls the added checks on each built scene. Problems are
 * counted through the running total in DataFile, so the result is the difference from the total at
 * the start.
 */
#include "engine/scene_files/data_check.h"

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/assets/data_file.h"
#include "engine/scene_files/build_list.h"
#include "engine/scene_files/scene_file.h"
#include "engine/scene_files/templates.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DataFiles {
    std::vector<std::string> records, templates, scenes;
};

DataFiles findDataFiles(const fs::path& root) {
    DataFiles found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = it->path().lexically_relative(root).generic_string();
        // The narrower endings are tested first, so a .scene.json under Tandemo/ counts as a
        // scene, not as a record.
        if (rel.ends_with(".template.json"))
            found.templates.push_back(rel);
        else if (rel.ends_with(".scene.json"))
            found.scenes.push_back(rel);
        else if (rel.starts_with("Tandemo/") && rel.ends_with(".json"))
            found.records.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting keeps the order of the error lines stable.
    for (auto* list : {&found.records, &found.templates, &found.scenes})
        std::sort(list->begin(), list->end());
    return found;
}

std::vector<SceneCheck>& sceneChecks() {
    // Made on first use, so a check can be added even while other statics are being initialised.
    static std::vector<SceneCheck> checks;
    return checks;
}

}  // namespace

void addSceneCheck(SceneCheck check) { sceneChecks().push_back(std::move(check)); }

DataCheckResult checkAllData() {
    Assets::clearCache();
    Templates::instance().clear();
    int64_t before = DataFile::totalProblems();
    DataCheckResult result;

    fs::path root = assetsRoot();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        DataFile(root.generic_string()).problem("", "the assets folder does not exist");
        result.problems = DataFile::totalProblems() - before;
        return result;
    }
    DataFiles files = findDataFiles(root);

    readBuildList();
    ++result.files;
    for (const std::string& record : files.records) Assets::loadRecord(record);
    World world;
    // A template already read because another one nests it comes from the cache, so its problems
    // are not counted twice.
    for (const std::string& path : files.templates) Templates::instance().get(path);
    for (const std::string& path : files.scenes) {
        Scene& scene = world.createScene(sceneNameOf(path), -1, World::Live::No);
        buildScene(world, scene, *readSceneFile(path));
        for (const SceneCheck& check : sceneChecks()) check(path, world, scene);
        world.unloadScene(scene);
    }
    // With the build list counted above, 3 records, 2 templates and 4 scenes give 10.
    result.files += int(files.records.size() + files.templates.size() + files.scenes.size());
    result.problems = DataFile::totalProblems() - before;
    return result;
}

}  // namespace engine
