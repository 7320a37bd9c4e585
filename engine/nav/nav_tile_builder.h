#pragma once
// Builds the Detour data of one tile of a tiled navigation mesh with Recast, in two steps:
// voxeliseNavTile rasterises the walkable triangles that reach into the tile (with a border so
// tiles join seamlessly); buildNavTile removes the carved volumes from those voxels, keeps the
// agent radius away from every edge and returns the polygons with their height detail. The
// voxels depend on the walkable geometry only, so a tile whose carves change is built again
// from the voxels it kept, at about half the cost of voxelising it afresh.

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_settings.h"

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

// The walkable voxels of one tile before carving; empty when nothing walkable reaches the tile.
class NavTileVoxels {
public:
    NavTileVoxels();
    ~NavTileVoxels();
    NavTileVoxels(NavTileVoxels&&) noexcept;
    NavTileVoxels& operator=(NavTileVoxels&&) noexcept;
    bool empty() const { return !_field; }
    // Whether the carve reaches the voxels (the tile and its border), so that it cuts the tile.
    bool reachedBy(const NavCarve& carve) const;

private:
    friend NavTileVoxels voxeliseNavTile(const NavBuildSettings&, const NavTriangles&, Vec3, int, int);
    friend NavTileData buildNavTile(const NavBuildSettings&, NavTileVoxels&, const std::vector<NavCarve>&, int,
                                    int, int);
    struct Free {
        void operator()(rcCompactHeightfield* field) const;
    };
    std::unique_ptr<rcCompactHeightfield, Free> _field;
    std::vector<unsigned char> _areas;  // the spans' areas as voxelised: each build starts from them
};

// The voxels of the tile at grid cell (tx, tz) of a grid starting at `origin`.
NavTileVoxels voxeliseNavTile(const NavBuildSettings& settings, const NavTriangles& geometry, Vec3 origin, int tx,
                              int tz);

// The tile made from its voxels less the carves; empty when nothing in the tile is walkable or
// the build failed (logged). The voxels are left as they were voxelised.
NavTileData buildNavTile(const NavBuildSettings& settings, NavTileVoxels& voxels, const std::vector<NavCarve>& carves,
                         int tx, int tz, int maxPolygons);

// How far (world units) outside its own square a tile looks at geometry and carves.
float navTileBorder(const NavBuildSettings& settings);

}  // namespace engine
