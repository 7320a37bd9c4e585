#pragma once
// The navigation tile folder runs share (engine/nav/nav_tile_store.h). `play --nav-cache DIR`
// keeps the tiles it builds there and takes those earlier runs built from it (by default
// `play` uses none: a game in a window touches nothing outside its data folder, and its own
// process already keeps every tile it built in memory); `--nav-cache-size MB` bounds it.
// `factory simulate` hands every seed's run a folder: `--nav-cache DIR`, else
// $XDG_CACHE_HOME/factory/nav-tiles (~/.cache/factory/nav-tiles), or none with
// `--no-nav-cache`. A tile from the folder is byte for byte the tile a build makes, so a run
// plays the same with the folder cold, warm or switched off. Saved progress is never there.

#include <filesystem>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct NavCacheOptions {
    std::string folder;       // play: empty, none; simulate: empty, the default folder
    double megabytes = 256;   // the folder's size bound
    bool off = false;         // simulate: no folder at all
};

void addPlayNavCacheOptions(CLI::App& play, NavCacheOptions& options);
// Gives the process's tile cache the folder, when one was asked for.
void openNavCache(const NavCacheOptions& options);
// One line of what the folder gave this run, when it had one.
void printNavCacheSummary();

void addSimulateNavCacheOptions(CLI::App& simulate, NavCacheOptions& options);
// The `play` arguments that hand a seed's run the simulation's folder (none when off or when
// no folder can be named).
std::vector<std::string> simulateNavCacheArguments(const NavCacheOptions& options);
