/*
 * Tests the assets and data folders by touching the disk, using error codes so that a failed query
 * becomes a message and not an exception.
 */
#include "preflight.h"

#include "engine/app/application.h"
#include "engine/assets/assets_root.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

std::string CheckAssetsFolder() {
    const fs::path root = engine::assetsRoot();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return "the assets folder " + root.string() + " does not exist";
    if (!fs::is_regular_file(root / "scenes" / "build_list.json", ec))
        return "the assets folder " + root.string() + " holds no game (scenes/build_list.json is missing)";
    return {};
}

std::string CheckDataFolder(const fs::path& dir) {
    const fs::path folder = dir.empty() ? engine::Application::defaultDataPath() : dir;
    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(folder, ec);
    if (ec) return "the data folder " + folder.string() + " cannot be made: " + ec.message();
    const fs::path probe = folder / ".write-check";
    {
        // The flush brings a write failure out while it can still be reported, and the block
        // closes the file before it is removed.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!(out << "ok") || !out.flush())
            return "the data folder " + folder.string() + " cannot be written to";
    }
    fs::remove(probe, ec);
    return {};
}
