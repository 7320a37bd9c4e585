#pragma once
// Checks all authored data under the assets folder: the build list, every asset record (each
// .json file under Tandemo/), every template (*.template.json) and every scene
// (*.scene.json). Each problem is one error line with the file and JSON path. Scenes are
// built into scenes that never go live, so no game code runs. The record and template caches
// are cleared first, so that every file is read, and reported, once.

#include <cstdint>

namespace engine {

struct DataCheckResult {
    int files = 0;
    int64_t problems = 0;
};

DataCheckResult checkAllData();

}  // namespace engine
