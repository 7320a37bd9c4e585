/*
 * Decides where the assets folder is and turns data paths into file paths under it. A mutex guards
 * the folder, while the version is atomic and can be compared without taking that lock.
 */
#include "engine/assets/assets_root.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

std::mutex gRootMutex;
std::filesystem::path gRoot;
std::atomic<uint64_t> gRootVersion{0};

}  // namespace

std::filesystem::path assetsRoot() {
    std::lock_guard lock(gRootMutex);
    if (!gRoot.empty()) return gRoot;
    if (const char* env = std::getenv("FACTORY_ASSETS_DIR"); env && *env) return env;
    return std::filesystem::path(FACTORY_SOURCE_DIR) / "assets";
}

void setAssetsRoot(std::filesystem::path root) {
    std::lock_guard lock(gRootMutex);
    gRoot = std::move(root);
    ++gRootVersion;
}

uint64_t assetsRootVersion() {
    return gRootVersion.load(std::memory_order_relaxed);
}

std::optional<std::filesystem::path> assetFile(std::string_view relative) {
    std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Compared part by part: "a/../b" is refused although it would end up inside, while a name
    // such as "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return assetsRoot() / rel;
}

}  // namespace engine
