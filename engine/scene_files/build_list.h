#pragma once
// The build list as data: scene files by build index, in "scenes/build_list.json":
//   {"scenes": ["scenes/sdk.scene.json", "scenes/start.scene.json", "scenes/level1.scene.json"]}
// Each entry parses its file in `prepare` (a worker thread may run it) and builds the objects
// in `build`. An entry naming a missing or bad file stays in the list, so later build indexes
// do not move; loading it gives an empty scene and error lines.
//   scenes.setBuildList(readBuildList());

#include "engine/scene/scene_manager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kBuildListPath = "scenes/build_list.json";

std::vector<SceneEntry> readBuildList(std::string_view path = kBuildListPath);
// The entry of one scene file, named after it ("scenes/sdk.scene.json" is "sdk").
SceneEntry sceneFileEntry(std::string path);
std::string sceneNameOf(std::string_view path);

}  // namespace engine
