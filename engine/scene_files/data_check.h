#pragma once
// Checks all authored data under the assets folder: the build list, every asset record (each
// .json file under Tandemo/), every template (*.template.json) and every scene
// (*.scene.json). Each problem is one error line with the file and JSON path. Scenes are
// built into scenes that never go live, so no game code runs. The record and template caches
// are cleared first, so that every file is read, and reported, once.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct DataCheckResult {
    int files = 0;
    int64_t problems = 0;
};

class Scene;
class World;

// A further check of each built scene (its layout, say): it reports problems through
// DataFile(scenePath).problem(...). The program adds its checks before checkAllData().
using SceneCheck = std::function<void(const std::string& scenePath, World& world, Scene& scene)>;
void addSceneCheck(SceneCheck check);

DataCheckResult checkAllData();

}  // namespace engine
