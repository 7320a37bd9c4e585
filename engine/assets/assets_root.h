#pragma once
// Where authored data lives. Paths written in data are relative to this folder and use '/'.
// The folder is, in order of precedence: the one set with setAssetsRoot (tests, tools),
// $FACTORY_ASSETS_DIR, the assets/ folder of the source tree.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

std::filesystem::path assetsRoot();
// Points later loads at another folder; an empty path restores the default. Loaded records and
// templates are cached by their full file path, so a new root never serves stale ones.
void setAssetsRoot(std::filesystem::path root);
// Counts the calls of setAssetsRoot: what a data path was found to name stays good while it
// stays the same.
uint64_t assetsRootVersion();

// The file a data path names, or nothing when the path is empty, absolute or climbs out of
// the assets folder with "..": data never reaches files outside it.
std::optional<std::filesystem::path> assetFile(std::string_view relative);

}  // namespace engine
