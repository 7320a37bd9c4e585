/*
 * Turns the build list into SceneEntry values that load a scene in two steps. readBuildList()
 * checks the list and calls sceneFileEntry() for each path; later `prepare` parses the file into a
 * std::any, and `build` takes the parsed data out of it again. Both callbacks hold their own copy
 * of the path, so an entry needs nothing from the list afterwards.
 */
#include "engine/scene_files/build_list.h"

#include "engine/assets/assets_root.h"
#include "engine/assets/data_file.h"
#include "engine/scene_files/scene_file.h"

#include <filesystem>

namespace engine {

std::string sceneNameOf(std::string_view path) {
    std::string name = std::filesystem::path(path).filename().string();
    // The longer suffix comes first: "scenes/level1.scene.json" gives "level1", where ".json"
    // first would give "level1.scene".
    for (std::string_view suffix : {".scene.json", ".json"})
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return name.substr(0, name.size() - suffix.size());
    return name;
}

SceneEntry sceneFileEntry(std::string path) {
    SceneEntry entry;
    entry.name = sceneNameOf(path);
    entry.prepare = [path]() -> std::any { return readSceneFile(path); };
    entry.build = [path](World& world, Scene& scene, const std::any& prepared) {
        // The pointer form of any_cast gives null for an empty or different value instead of
        // throwing, and the file is then read here. The type must match what readSceneFile()
        // returns exactly, or the parsed data goes unused.
        auto* data = std::any_cast<std::shared_ptr<const SceneFileData>>(&prepared);
        buildScene(world, scene, data && *data ? **data : *readSceneFile(path));
    };
    return entry;
}

std::vector<SceneEntry> readBuildList(std::string_view path) {
    DataFile file{std::string(path)};
    std::vector<SceneEntry> entries;
    std::optional<nlohmann::json> list = readDataFile(file);
    if (!list) return entries;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it.key() != "scenes") file.problem(jsonPath("", it.key()), "unknown key of the build list");
    auto scenes = list->find("scenes");
    if (scenes == list->end() || !scenes->is_array()) {
        file.problem("/scenes", "expected a list of scene files");
        return entries;
    }
    for (size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& scene = (*scenes)[i];
        std::string at = jsonPath("/scenes", i);
        if (!scene.is_string()) {
            file.problem(at, "expected the path of a scene file");
            // Holds the place: in ["a", 5, "b"] the third entry keeps index 2.
            entries.push_back({"missing", nullptr, nullptr});
            continue;
        }
        std::string scenePath = scene.get<std::string>();
        auto sceneFile = assetFile(scenePath);
        std::error_code ec;
        if (!sceneFile || !std::filesystem::is_regular_file(*sceneFile, ec))
            file.problem(at, "scene file \"" + scenePath + "\" not found");
        entries.push_back(sceneFileEntry(std::move(scenePath)));
    }
    return entries;
}

}  // namespace engine
