#pragma once
// Builds the Detour data of one tile of a tiled navigation mesh with Recast: rasterises the
// walkable triangles that reach into the tile (with a border so tiles join seamlessly),
// removes the carved volumes, keeps the agent radius away from every edge and returns the
// polygons with their height detail.

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_settings.h"

#include <memory>
#include <vector>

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

// The tile at grid cell (tx, tz) of a grid starting at `origin` with tiles of `tileWorld`
// units; empty when nothing in the tile is walkable or the build failed (logged).
NavTileData buildNavTile(const NavBuildSettings& settings, const NavTriangles& geometry,
                         const std::vector<NavCarve>& carves, Vec3 origin, int tx, int tz, int maxPolygons);

// How far (world units) outside its own square a tile looks at geometry and carves.
float navTileBorder(const NavBuildSettings& settings);

}  // namespace engine
