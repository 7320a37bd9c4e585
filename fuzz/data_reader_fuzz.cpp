// The scene and record readers on any bytes: the same text read as a scene file, built into a
// scene with every game type registered, and read as an asset record of each kind the game
// loads by folder. Problems are reported and skipped; nothing may crash or run undefined.

#include "game_types.h"

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/scene_files/scene_file.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path makeAssetsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-assets-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "Tandemo" / "Fuzz");
    engine::setAssetsRoot(root);
    registerGameDataTypes();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = makeAssetsFolder();
    static engine::LogCapture quiet;
    quiet.clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream(root / "scenes" / "fuzz.scene.json", std::ios::binary | std::ios::trunc) << text;
        std::ofstream(root / "Tandemo" / "Fuzz" / "Record.json", std::ios::binary | std::ios::trunc) << text;
    }
    auto scene = engine::readSceneFile("scenes/fuzz.scene.json");
    if (scene && scene->json) {
        engine::World world;
        engine::Scene& built = world.createScene("fuzz", -1, engine::World::Live::No);
        engine::buildScene(world, built, *scene);
    }
    engine::Assets::clearCache();
    engine::Assets::loadRecord("Tandemo/Fuzz/Record");
    engine::Assets::clearCache();
    return 0;
}
