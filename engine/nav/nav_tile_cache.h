#pragma once
// Finished tiles kept by their exact inputs, so that a tile coming back to a state it had
// before is added again as it was built instead of being built again. A tile's inputs are its
// voxels (the caller drops a tile's entries when they change) and the carves that reach it,
// compared bit for bit and in any order (carving only clears voxels, so the order never
// matters). A tile from the cache is byte for byte the tile a build would make.
//
// Obstacles that come and go among a fixed set of places (plants regrowing at the spots of a
// field) repeat their tiles' inputs: nine in ten tile builds of a half-hour run of the shipped
// level are repeats, and all of that run's distinct tiles take under 1 MB. The least recently
// used entries go first once the budget is full.

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_tile_builder.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class NavTileCache {
public:
    explicit NavTileCache(size_t byteBudget) : _budget(byteBudget) {}

    // The inputs of tile `tile` (its index in the grid) cut by `carves`.
    static std::string key(int tile, const std::vector<NavCarve>& carves);

    // A copy of the tile stored under `key`, or nothing when none is.
    std::optional<NavTileData> find(const std::string& key);
    // Keeps a copy of `data` (an empty tile too: its inputs leave nothing walkable).
    void store(const std::string& key, int tile, const NavTileData& data);
    // Forgets the entries of one tile (its voxels changed), or all of them.
    void dropTile(int tile);
    void clear();

    size_t bytes() const { return _bytes; }
    size_t entries() const { return _index.size(); }

private:
    struct Entry {
        std::string key;
        int tile = 0;
        std::vector<unsigned char> data;
        int polygons = 0;
    };
    void erase(std::list<Entry>::iterator it);

    size_t _budget;
    size_t _bytes = 0;
    std::list<Entry> _recent;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
};

}  // namespace engine
