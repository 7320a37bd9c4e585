#pragma once
// The navigation data of one surface: a tiled Detour mesh built from the surface's walkable
// triangles, a query object on it and the crowd that moves the surface's agents. A surface
// owns one (NavSurface::navWorld()); agents and obstacles reach it through their surface, so
// two worlds or two rooms never share navigation state.
//
// Costs (bench/nav, one core): about 0.3 ms per tile of 3.2 x 3.2 units, so build() takes
// about 5 ms for a 10 x 10 room and 50 ms for 40 x 40; rebuildAreas() redoes only the tiles
// an area touches (a carving obstacle's footprint plus a border: one to four tiles) from the
// voxels each tile keeps, about half a full tile's cost; replaceGeometry() redoes the tiles
// under the boxes that changed, voxelising only those whose triangles did. Every tile is first
// looked for by its inputs (NavTileKey) in the process's tile cache and the tile folder runs
// share (NavTileCache, NavTileStore): a tile found there is neither voxelised nor built, so a
// build of the same geometry and carves, here or in an earlier run, costs a few microseconds a
// tile. Replacing tiles leaves the crowd running: Detour notices the stale polygons,
// moves each affected agent to the nearest polygon and plans its path again. The crowd costs
// about 6 microseconds per agent and frame with 200 agents on 40 x 40.

#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_tile_builder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace engine {

struct NavPoint {
    Vec3 position{0, 0, 0};
    uint32_t polygon = 0;  // Detour polygon reference
};

class NavWorld {
public:
    NavWorld(const NavBuildSettings& settings, int maxAgents);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Builds every tile from the geometry, cutting out the carves. False (and no mesh) when
    // nothing is walkable or the mesh could not be made (logged).
    bool build(NavTriangles geometry, const std::vector<NavCarve>& carves);
    // Rebuilds, once each, the tiles that the areas (plus the tile border) touch.
    void rebuildAreas(const std::vector<NavBounds>& areas, const std::vector<NavCarve>& carves);
    // Whether geometry of these bounds fits the tiles of the last build.
    bool fitsGrid(const NavBounds& bounds) const;
    // Takes new geometry that fits the grid and rebuilds only the tiles the areas touch (where
    // the new geometry differs from the old); the other tiles, and the paths over them, stay.
    void replaceGeometry(NavTriangles geometry, const std::vector<NavBounds>& areas,
                         const std::vector<NavCarve>& carves);
    const NavTriangles& geometry() const { return _geometry; }

    bool hasMesh() const { return _polygons > 0; }
    const NavBounds& bounds() const { return _geometry.bounds; }
    int tileCount() const { return _tilesX * _tilesZ; }
    int polygonCount() const { return _polygons; }
    // Tiles built since this world was made, how many of those builds voxelised the walkable
    // geometry afresh and how many took a tile kept from an earlier build of the same inputs
    // (see NavTileCache); the others reused the voxels the tile kept (its carves changed).
    int64_t tilesBuilt() const { return _tilesBuilt; }
    int64_t tilesVoxelised() const { return _tilesVoxelised; }
    int64_t tilesFromCache() const { return _tilesFromCache; }

    // The nearest point of the mesh to `p`, searched in boxes growing up to `maxDistance`
    // (by default the whole mesh).
    std::optional<NavPoint> nearestPoint(Vec3 p, float maxDistance = -1) const;
    // A path over the mesh joins the two points (they lie on connected polygons).
    bool reachable(const NavPoint& from, const NavPoint& to) const;

    // The crowd; it is made again (every agent dropped) when it must grow.
    dtCrowd* crowd() const { return _crowd.get(); }
    int maxAgents() const { return _maxAgents; }
    void resetCrowd(int maxAgents);
    dtNavMesh* mesh() const { return _mesh.get(); }
    dtNavMeshQuery* query() const { return _query.get(); }

    const NavBuildSettings& settings() const { return _settings; }

private:
    struct Free {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };

    // What each tile of the grid is made from, and the voxels made from that once needed.
    struct Tile {
        bool current = false;  // false: its geometry may have changed since `inputs`
        NavTileInputs inputs;
        std::string key;  // navTileInputsKey of the inputs
        std::optional<NavTileVoxels> voxels;
        int polygons = 0;
    };

    void buildTile(int tx, int tz, const std::vector<NavCarve>& carves);
    // The tiles (z * tilesX + x, each once) that the areas plus the tile border touch.
    std::vector<int> tilesTouched(const std::vector<NavBounds>& areas) const;

    NavBuildSettings _settings;
    int _maxAgents;
    NavTriangles _geometry;
    Vec3 _origin{0, 0, 0};
    int _tilesX = 0, _tilesZ = 0;
    int _maxPolygonsPerTile = 0;
    std::vector<Tile> _tiles;
    int _polygons = 0;
    int64_t _tilesBuilt = 0;
    int64_t _tilesVoxelised = 0;
    int64_t _tilesFromCache = 0;
    std::unique_ptr<dtNavMesh, Free> _mesh;
    std::unique_ptr<dtNavMeshQuery, Free> _query;
    std::unique_ptr<dtCrowd, Free> _crowd;
};

}  // namespace engine
