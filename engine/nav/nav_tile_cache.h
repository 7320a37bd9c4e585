#pragma once
// Finished tiles kept in memory by their keys (NavTileKey: every input of the build), so that a
// tile coming back to inputs it had before, in any surface of the process, is added again as it
// was built instead of being built again. Behind it, when the program gives it one, sits the
// tile folder runs share (NavTileStore): a tile missing here is looked for there, and a tile
// built is kept in both. A tile from either is byte for byte the tile a build would make.
//
// Obstacles that come and go among a fixed set of places (plants regrowing at the spots of a
// field) repeat their tiles' inputs: nine in ten tile builds of a half-hour run of the shipped
// level are repeats. The least recently used entries go first once the budget is full. Main
// thread only.

#include "engine/nav/nav_tile_builder.h"
#include "engine/nav/nav_tile_key.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class NavTileStore;

class NavTileCache {
public:
    explicit NavTileCache(size_t byteBudget);
    ~NavTileCache();

    // The process's cache, which every navigation surface uses.
    static NavTileCache& shared();
    // Makes another cache the process's while it lives (tests build without the tiles earlier
    // ones kept).
    class Scoped {
    public:
        explicit Scoped(NavTileCache& cache);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        NavTileCache* _before;
    };

    // A copy of the tile kept under `key` (here, else in the store), or nothing.
    std::optional<NavTileData> find(const NavTileKey& key);
    // Keeps a copy of `data` (an empty tile too: its inputs leave nothing walkable), here and
    // in the store.
    void store(const NavTileKey& key, const NavTileData& data);
    // Forgets what is kept in memory (the store keeps its files).
    void clear();

    // The folder of tiles behind this cache, or none; its counts stay with it.
    void useStore(std::unique_ptr<NavTileStore> store);
    NavTileStore* store() const { return _store.get(); }

    size_t bytes() const { return _bytes; }
    size_t entries() const { return _index.size(); }
    // Finds answered from memory, and finds that missed it.
    int64_t hits() const { return _hits; }
    int64_t misses() const { return _misses; }

private:
    struct Entry {
        std::string key;
        NavTileHash hash;
        std::vector<unsigned char> data;
        int polygons = 0;
    };
    void keep(const NavTileKey& key, const NavTileData& data);
    void erase(std::list<Entry>::iterator it);

    size_t _budget;
    size_t _bytes = 0;
    int64_t _hits = 0, _misses = 0;
    std::list<Entry> _recent;  // most recently used first
    std::unordered_map<NavTileHash, std::list<Entry>::iterator, NavTileHash::Hasher> _index;
    std::unique_ptr<NavTileStore> _store;
};

// A copy of tile bytes in memory Detour can own.
NavTileData copyNavTile(const unsigned char* data, size_t size, int polygons);

}  // namespace engine
