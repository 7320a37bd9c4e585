/*
 * Turns the navigation tile folder options into a store for this process or into arguments for
 * another one. For `play`, the options are bound first, openNavCache() attaches the store to the
 * shared tile cache after parsing has filled them, and printNavCacheSummary() reads its counts
 * back at the end. For `simulate`, simulateNavCacheArguments() settles the folder and spells it as
 * `play` options. CLI11 writes into the bound fields while parsing, so the options object must
 * live until then.
 */
#include "nav_cache_option.h"

#include "command_line_checks.h"
#include "number_text.h"

#include "engine/nav/nav_tile_cache.h"
#include "engine/nav/nav_tile_store.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
void addSizeOption(CLI::App& command, NavCacheOptions& options) {
    command.add_option("--nav-cache-size", options.megabytes, "Size bound of the navigation tile folder in MB (default 256)")
        ->check(finiteNumberIn(1, 1 << 20));
}

// $XDG_CACHE_HOME/factory/nav-tiles, else ~/.cache/factory/nav-tiles; empty without either.
std::filesystem::path defaultFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An unset, empty or relative value is passed over and HOME is tried under the same rule.
    if (cache && cache[0] == '/') return std::filesystem::path(cache) / "factory" / "nav-tiles";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "factory" / "nav-tiles";
    return {};
}
}  // namespace

void addPlayNavCacheOptions(CLI::App& play, NavCacheOptions& options) {
    play.add_option("--nav-cache", options.folder,
                    "A folder of navigation tiles runs share: tiles built are kept there, tiles kept are taken "
                    "(default: none)")
        ->check(nonEmptyText("the navigation tile folder"));
    addSizeOption(play, options);
}

void openNavCache(const NavCacheOptions& options) {
    if (options.folder.empty()) return;
    // Megabytes may be fractional: 1.5 becomes 1,572,864 bytes. Ownership of the store passes to
    // the cache.
    engine::NavTileCache::shared().useStore(
        std::make_unique<engine::NavTileStore>(options.folder, uint64_t(options.megabytes * 1024 * 1024)));
}

void printNavCacheSummary() {
    const engine::NavTileStore* store = engine::NavTileCache::shared().store();
    if (!store) return;
    std::printf("navigation tile folder: %lld tiles taken, %lld missing, %lld left out as damaged, %lld written%s\n",
                static_cast<long long>(store->hits()), static_cast<long long>(store->misses()),
                static_cast<long long>(store->ignored()), static_cast<long long>(store->written()),
                store->writable() ? "" : " (read only)");
}

void addSimulateNavCacheOptions(CLI::App& simulate, NavCacheOptions& options) {
    CLI::Option* folder = simulate.add_option("--nav-cache", options.folder,
                    "The navigation tile folder every run shares (default $XDG_CACHE_HOME/factory/nav-tiles or "
                    "~/.cache/factory/nav-tiles)");
    folder->check(nonEmptyText("the navigation tile folder"));
    // CLI11 rejects a command line that gives both this flag and a folder.
    simulate.add_flag("--no-nav-cache", options.off, "Runs keep no navigation tiles on disk")->excludes(folder);
    addSizeOption(simulate, options);
}

std::vector<std::string> simulateNavCacheArguments(const NavCacheOptions& options) {
    if (options.off) return {};
    // A relative folder is resolved against this process's working directory, so a run started
    // from another directory still gets the same place.
    std::filesystem::path folder = options.folder.empty() ? defaultFolder() : std::filesystem::absolute(options.folder);
    if (folder.empty()) return {};
    return {"--nav-cache", folder.string(), "--nav-cache-size", numberText(options.megabytes)};
}
