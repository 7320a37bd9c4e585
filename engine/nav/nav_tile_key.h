#pragma once
// Everything one tile's build reads, as bytes, with their 128-bit hash (XXH3): the tile format,
// the files of the code that builds (this program, Recast, Detour: a new build of any of them
// makes new keys), the build settings, the tile's cell, box and triangles, the polygon limit
// and the carves reaching it (in any order: carving only clears voxels). Two builds of equal
// keys make the same tile, byte for byte, so a tile kept under a key (NavTileCache, NavTileStore)
// stands for a build. Lookups go by the hash; a hit is taken only when the whole key matches.

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_tile_builder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NavTileHash {
    uint64_t low = 0, high = 0;
    bool operator==(const NavTileHash&) const = default;
    std::string hex() const;  // 32 lower-case hex digits
    struct Hasher {
        size_t operator()(const NavTileHash& h) const { return size_t(h.low); }
    };
};

NavTileHash navTileHash(const void* data, size_t size);

// The part of a tile's key that stays while its walkable geometry does: made once per tile
// and geometry, joined with the carves for each build.
std::string navTileInputsKey(const NavBuildSettings& settings, const NavTileInputs& inputs, int maxPolygons);

class NavTileKey {
public:
    // The key of the tile at cell (tx, tz) whose inputs key is `inputsKey`, cut by `carves`.
    NavTileKey(int tx, int tz, const std::string& inputsKey, const std::vector<NavCarve>& carves);
    // A key of these bytes under a hash of the caller's choice (tests force collisions with it).
    static NavTileKey withHash(int tx, int tz, std::string bytes, NavTileHash hash);

    const std::string& bytes() const { return _bytes; }
    const NavTileHash& hash() const { return _hash; }
    int tx() const { return _tx; }
    int tz() const { return _tz; }

private:
    NavTileKey() = default;
    std::string _bytes;
    NavTileHash _hash;
    int _tx = 0, _tz = 0;
};

}  // namespace engine
