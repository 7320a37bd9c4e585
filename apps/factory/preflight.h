#pragma once
// What `factory play` checks before it starts, so that it stops with one clear line instead
// of playing on without what it was asked for. Each check returns the problem in words, or an
// empty text when all is well.

#include <filesystem>
#include <string>

// The assets folder exists and holds the build list.
std::string CheckAssetsFolder();
// The persistent data folder (`dir`, else the default one) can be made and written to.
std::string CheckDataFolder(const std::filesystem::path& dir);
