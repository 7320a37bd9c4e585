/*
 * Lays a grid of square tiles over the walkable geometry and keeps a Detour mesh, query and crowd
 * on it. build() makes the grid and fills it; rebuildAreas() and replaceGeometry() later redo
 * single tiles, found by tilesTouched(). All three go through buildTile(), which takes a tile from
 * the cache or makes it, and keeps _polygons equal to the sum over the tiles. nearestPoint() and
 * reachable() then ask the query. The grid's origin and size stay fixed until the next build().
 */
#include "engine/nav/nav_world.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/nav/nav_run_crowd.h"
#include "engine/nav/nav_tile_builder.h"
#include "engine/nav/nav_tile_cache.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kQueryNodes = 2048;
constexpr int kPolyBits = 10;     // up to 1024 polygons a tile
constexpr int kMinSaltBits = 12;  // a tile slot can be rebuilt 4096 times before its refs repeat

// The least number of bits that can number `count` things: 1 gives 0, 9 gives 4 and 16 gives 4
// too.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}
}  // namespace

// Detour's objects come from its own allocator, so each must go back through the matching dtFree
// call, not delete.
void NavWorld::Free::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavWorld::Free::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavWorld::Free::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

NavWorld::NavWorld(const NavBuildSettings& settings, int maxAgents)
    : _settings(settings), _maxAgents(std::max(1, maxAgents)) {}

NavWorld::~NavWorld() {
    // The crowd and the query refer to the mesh.
    _crowd.reset();
    _query.reset();
    _mesh.reset();
}

// Drops the old mesh, crowd and kept voxels before anything can fail. When every tile comes out
// empty it returns false too, though mesh and crowd then exist, since hasMesh() counts polygons.
bool NavWorld::build(NavTriangles geometry, const std::vector<NavCarve>& carves) {
    _crowd.reset();
    _query.reset();
    _mesh.reset();
    _polygons = 0;
    _tilesX = _tilesZ = 0;
    _tiles.clear();
    _geometry = std::move(geometry);
    if (_geometry.empty()) return false;
    if (_settings.cellSize <= 0 || _settings.cellHeight <= 0 || _settings.tileSize < 8 ||
        _settings.tileSize > 255) {
        log::error("Navigation settings out of range: cell sizes must be positive, tiles 8 to 255 cells");
        return false;
    }

    float tileWorld = float(_settings.tileSize) * _settings.cellSize;
    _origin = _geometry.bounds.min;
    // Rounds up so the last tile covers the rest: with 32 cells of 0.1 a tile is 3.2 wide, and 10
    // units need 4 tiles. Geometry without width still gets one.
    _tilesX = std::max(1, int(std::ceil((_geometry.bounds.max.x - _origin.x) / tileWorld)));
    _tilesZ = std::max(1, int(std::ceil((_geometry.bounds.max.z - _origin.z) / tileWorld)));
    int tileBits = bitsFor(_tilesX * _tilesZ);
    // A 32-bit reference holds tile, polygon and salt bits. With 10 for polygons and at least 12
    // for salt, 10 remain for tiles: 1024 tiles pass, 1025 need 11 bits and are refused.
    if (tileBits + kPolyBits + kMinSaltBits > 32) {
        log::error(formatText("Navigation area of {0} x {1} tiles is too large; raise the tile size", _tilesX,
                              _tilesZ));
        _tilesX = _tilesZ = 0;
        return false;
    }
    _maxPolygonsPerTile = 1 << kPolyBits;

    dtNavMeshParams params{};
    params.orig[0] = _origin.x;
    params.orig[1] = _origin.y;
    params.orig[2] = _origin.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = _maxPolygonsPerTile;
    _mesh.reset(dtAllocNavMesh());
    _query.reset(dtAllocNavMeshQuery());
    if (!_mesh || dtStatusFailed(_mesh->init(&params)) || !_query ||
        dtStatusFailed(_query->init(_mesh.get(), kQueryNodes))) {
        log::error("Navigation mesh could not be set up");
        _query.reset();
        _mesh.reset();
        return false;
    }
    _tiles.clear();
    _tiles.resize(size_t(_tilesX * _tilesZ));
    for (int z = 0; z < _tilesZ; ++z)
        for (int x = 0; x < _tilesX; ++x) buildTile(x, z, carves);
    resetCrowd(_maxAgents);
    return hasMesh();
}

// Without a mesh this only notes the count, which the next build() uses for its crowd.
void NavWorld::resetCrowd(int maxAgents) {
    _maxAgents = std::max(1, maxAgents);
    _crowd.reset();
    if (!_mesh) return;
    _crowd.reset(dtAllocCrowd());
    if (!_crowd || !_crowd->init(_maxAgents, _settings.agentRadius, _mesh.get())) {
        log::error("Navigation crowd could not be set up");
        _crowd.reset();
        return;
    }
    // Fewer velocity samples than Detour's default: smooth enough for workers, a third of the cost.
    dtObstacleAvoidanceParams avoid = *_crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = navAvoidanceDepth();
    // Slot 0 is replaced, so only agents whose avoidance type is 0 steer by these values.
    _crowd->setObstacleAvoidanceParams(0, &avoid);
}

void NavWorld::buildTile(int tx, int tz, const std::vector<NavCarve>& carves) {
    dtTileRef old = _mesh->getTileRefAt(tx, tz, 0);
    // Detour refuses a tile where one already stands, so the old one goes first. Its polygon
    // references stop being valid.
    if (old) _mesh->removeTile(old, nullptr, nullptr);
    ++_tilesBuilt;
    Tile& t = _tiles[size_t(tz * _tilesX + tx)];
    // The old count comes off before the early returns below, so a tile that ends up empty or
    // fails counts as zero.
    _polygons -= t.polygons;
    t.polygons = 0;
    if (!t.current) {
        NavTileInputs inputs = navTileInputs(_settings, _geometry, _origin, tx, tz);
        std::string key = navTileInputsKey(_settings, inputs, _maxPolygonsPerTile);
        // The voxels stay while the triangles reaching the tile stay the same.
        if (key != t.key) t.voxels.reset();
        t.inputs = std::move(inputs);
        t.key = std::move(key);
        t.current = true;
    }
    if (t.inputs.empty()) return;
    std::vector<NavCarve> reaching;
    // Only carves that reach this tile enter its key, so a carve moving elsewhere leaves the key,
    // and a cache hit, unchanged.
    for (const NavCarve& c : carves)
        if (t.inputs.reachedBy(c)) reaching.push_back(c);
    NavTileKey key(tx, tz, t.key, reaching);
    NavTileCache& cache = NavTileCache::shared();
    NavTileData tile;
    if (std::optional<NavTileData> kept = cache.find(key)) {
        tile = std::move(*kept);
        ++_tilesFromCache;
    } else {
        // Voxels are made only on a cache miss, so a tile that came from the cache has none until
        // a later change of carves misses.
        if (!t.voxels) {
            t.voxels = voxeliseNavTile(_settings, t.inputs);
            ++_tilesVoxelised;
        }
        if (t.voxels->empty()) return;
        tile = buildNavTile(_settings, *t.voxels, reaching, tx, tz, _maxPolygonsPerTile);
        // Stored before the check for an empty tile, so a tile that the carves cut away entirely
        // is handed to the cache as well.
        cache.store(key, tile);
    }
    if (!tile) return;
    if (dtStatusFailed(_mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        log::warning(formatText("Navigation tile {0},{1} could not be added", tx, tz));
        return;
    }
    // Only a successful add passes ownership on; after a failure `tile` still holds the data and
    // frees it.
    tile.data.release();  // the mesh owns it now
    t.polygons = tile.polygons;
    _polygons += t.polygons;
}

// `carves` must be the full list, not just the changed ones: each touched tile is made anew from
// what is passed. The tiles stay current, so their voxels can be used again.
void NavWorld::rebuildAreas(const std::vector<NavBounds>& areas, const std::vector<NavCarve>& carves) {
    for (int t : tilesTouched(areas)) buildTile(t % _tilesX, t / _tilesX, carves);
}

std::vector<int> NavWorld::tilesTouched(const std::vector<NavBounds>& areas) const {
    std::vector<int> tiles;
    if (!_mesh || _tilesX == 0) return tiles;
    float tileWorld = float(_settings.tileSize) * _settings.cellSize;
    for (const NavBounds& area : areas) {
        // Widened by the border because a tile is built from geometry a little beyond its own
        // edge, so a change next door can alter it.
        NavBounds reach = area.expandedXZ(navTileBorder(_settings));
        // Clamped to the grid; an area wholly outside leaves the first index above the last and
        // adds nothing. On 4 tiles, an area at column 6 gives 6 to 3.
        int x0 = std::max(0, int(std::floor((reach.min.x - _origin.x) / tileWorld)));
        int x1 = std::min(_tilesX - 1, int(std::floor((reach.max.x - _origin.x) / tileWorld)));
        int z0 = std::max(0, int(std::floor((reach.min.z - _origin.z) / tileWorld)));
        int z1 = std::min(_tilesZ - 1, int(std::floor((reach.max.z - _origin.z) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tiles.push_back(z * _tilesX + x);
    }
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    return tiles;
}

// Looks at x and z only; heights may change freely. As build() rounds tiles up, there is often
// room to grow on the far sides but none below the origin: 10 units on 4 tiles of 3.2 may reach
// 12.8.
bool NavWorld::fitsGrid(const NavBounds& bounds) const {
    if (!_mesh || _tilesX == 0) return false;
    float tileWorld = float(_settings.tileSize) * _settings.cellSize;
    return bounds.min.x >= _origin.x && bounds.min.z >= _origin.z &&
           bounds.max.x <= _origin.x + float(_tilesX) * tileWorld &&
           bounds.max.z <= _origin.z + float(_tilesZ) * tileWorld;
}

// The caller checks fitsGrid() first, as origin and tile counts stay as they are.
void NavWorld::replaceGeometry(NavTriangles geometry, const std::vector<NavBounds>& areas,
                               const std::vector<NavCarve>& carves) {
    // Voxels span the geometry's height, so a new height range makes every tile's inputs new as
    // it is next built; otherwise only those of the tiles under the areas can change. A tile
    // whose triangles stay the same keeps its voxels.
    bool sameHeights = geometry.bounds.min.y == _geometry.bounds.min.y && geometry.bounds.max.y == _geometry.bounds.max.y;
    // The height comparison must come before this, while _geometry still holds the old bounds.
    _geometry = std::move(geometry);
    std::vector<int> tiles = tilesTouched(areas);
    if (sameHeights) {
        for (int t : tiles) _tiles[size_t(t)].current = false;
    } else {
        for (Tile& t : _tiles) t.current = false;
    }
    for (int t : tiles) buildTile(t % _tilesX, t / _tilesX, carves);
}

std::optional<NavPoint> NavWorld::nearestPoint(Vec3 p, float maxDistance) const {
    if (!_query || !hasMesh()) return std::nullopt;
    Vec3 span = _geometry.bounds.max - _geometry.bounds.min;
    // A reach that covers the whole mesh from `p`, even from far outside its bounds.
    float whole =
        std::max({span.x, span.y, span.z}) + glm::length(p - _geometry.bounds.min) + _settings.agentHeight;
    float limit = maxDistance < 0 ? whole : maxDistance;
    dtQueryFilter filter;
    float center[3] = {p.x, p.y, p.z};
    std::optional<NavPoint> best;
    // A small box first: the nearest polygon is almost always close, and big boxes visit
    // every polygon of every tile they touch.
    for (float reach = std::min(0.5f, limit);; reach = std::min(reach * 4, limit)) {
        // The box is at least an agent's height up and down, so a small reach still finds the
        // floor under a raised point.
        float extents[3] = {reach, std::max(reach, _settings.agentHeight), reach};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusSucceed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) && ref) {
            Vec3 found(nearest[0], nearest[1], nearest[2]);
            best = NavPoint{found, ref};
            // Beyond the box's half size a nearer polygon could still lie outside the box.
            if (glm::length(Vec3(found.x - p.x, 0, found.z - p.z)) <= reach) return best;
        }
        // With a limit of 10 the reaches are 0.5, 2, 8 and 10. A find in a box corner, say 0.45
        // off on both axes (0.64 away), does not end the search at 0.5, but at the limit it is
        // accepted.
        if (reach >= limit) return best;
    }
}

bool NavWorld::reachable(const NavPoint& from, const NavPoint& to) const {
    if (!_query || !from.polygon || !to.polygon) return false;
    if (from.polygon == to.polygon) return true;
    dtQueryFilter filter;
    // A route of more polygons than this is cut short and so counts as not reachable.
    constexpr int kMaxPath = 1024;
    std::vector<dtPolyRef> path(kMaxPath);
    int count = 0;
    const float a[3] = {from.position.x, from.position.y, from.position.z};
    const float b[3] = {to.position.x, to.position.y, to.position.z};
    dtStatus status = _query->findPath(from.polygon, to.polygon, a, b, &filter, path.data(), &count, kMaxPath);
    // Detour also reports success for a partial path that ends at the nearest polygon it could get
    // to, so the last polygon must be the goal itself.
    return dtStatusSucceed(status) && count > 0 && path[size_t(count - 1)] == to.polygon;
}

}  // namespace engine
