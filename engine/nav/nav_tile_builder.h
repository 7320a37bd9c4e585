#pragma once
// Builds the Detour data of one tile of a tiled navigation mesh with Recast, in three steps:
// navTileInputs picks the walkable triangles that reach into the tile (with a border so tiles
// join seamlessly) and the box they are voxelised in; voxeliseNavTile rasterises them;
// buildNavTile removes the carved volumes from those voxels, keeps the agent radius away from
// every edge and returns the polygons with their height detail. The voxels depend on the
// inputs only, so a tile whose carves change is built again from the voxels it kept, at about
// half the cost of voxelising it afresh. What a tile is built from (its inputs, the carves
// reaching it, the settings) is its NavTileKey; equal keys make equal tiles, byte for byte.

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_settings.h"

#include <cstdint>
#include <memory>
#include <vector>

struct rcCompactHeightfield;

namespace engine {

struct NavTileData {
    struct Free {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, Free> data;  // allocated for Detour, which frees it once it owns it
    int size = 0;
    int polygons = 0;
    explicit operator bool() const { return data != nullptr; }
};

// Raised whenever the steps of a build change what they make from the same inputs, so that
// tiles kept from earlier builds (NavTileStore) are not taken for new ones.
inline constexpr uint32_t kNavTileFormat = 1;

// What the tile at grid cell (tx, tz) is voxelised from: the box (the tile and its border
// across, the whole geometry's heights) and the walkable triangles reaching into it, as nine
// coordinates each in the geometry's order.
struct NavTileInputs {
    int tx = 0, tz = 0;
    NavBounds box;
    std::vector<float> triangles;
    bool empty() const { return triangles.empty(); }
    // Whether the carve reaches the box, so that it cuts the tile.
    bool reachedBy(const NavCarve& carve) const { return !empty() && carve.bounds.overlapsXZ(box); }
};

NavTileInputs navTileInputs(const NavBuildSettings& settings, const NavTriangles& geometry, Vec3 origin, int tx,
                            int tz);

// The walkable voxels of one tile before carving; empty when nothing walkable reaches the tile.
class NavTileVoxels {
public:
    NavTileVoxels();
    ~NavTileVoxels();
    NavTileVoxels(NavTileVoxels&&) noexcept;
    NavTileVoxels& operator=(NavTileVoxels&&) noexcept;
    bool empty() const { return !_field; }

private:
    friend NavTileVoxels voxeliseNavTile(const NavBuildSettings&, const NavTileInputs&);
    friend NavTileData buildNavTile(const NavBuildSettings&, NavTileVoxels&, const std::vector<NavCarve>&, int,
                                    int, int);
    struct Free {
        void operator()(rcCompactHeightfield* field) const;
    };
    std::unique_ptr<rcCompactHeightfield, Free> _field;
    std::vector<unsigned char> _areas;  // the spans' areas as voxelised: each build starts from them
};

// The voxels of a tile's inputs.
NavTileVoxels voxeliseNavTile(const NavBuildSettings& settings, const NavTileInputs& inputs);

// The tile made from its voxels less the carves (those reaching it: NavTileInputs::reachedBy);
// empty when nothing in the tile is walkable or the build failed (logged). The voxels are left
// as they were voxelised.
NavTileData buildNavTile(const NavBuildSettings& settings, NavTileVoxels& voxels, const std::vector<NavCarve>& carves,
                         int tx, int tz, int maxPolygons);

// Whether `size` bytes are laid out as Detour tile data of this build's format for grid cell
// (tx, tz): its header's marks, cell and counts agree with the size. Kept tiles read back from
// disk are checked with it before Detour is given them.
bool isNavTileData(const unsigned char* data, int size, int tx, int tz);

// How far (world units) outside its own square a tile looks at geometry and carves.
float navTileBorder(const NavBuildSettings& settings);

}  // namespace engine
