/*
 * Turns a piece of walkable geometry into Detour tile bytes in stages. navTileInputs collects
 * triangles and a padded box, voxeliseNavTile makes them a compact heightfield with a copy of its
 * starting areas, and buildNavTile restores those areas, carves and erodes, then goes through
 * regions, contours and polygon mesh to the final data. The last two stages take their cell counts
 * from tileConfig, so they must be given the same settings. isNavTileData stands apart and checks
 * bytes that claim to be such a tile.
 */
#include "engine/nav/nav_tile_builder.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>

namespace engine {

namespace {

class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            log::warning(formatText("Navigation build: {0}", std::string(msg, size_t(len))));
    }
};

template <class T, void (*F)(T*)>
struct RecastFree {
    void operator()(T* p) const { F(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr unsigned short kWalkFlag = 1;

// Erosion treats the edge of the voxel box as a drop and eats a radius inward from it. The border
// keeps that loss outside the tile's own square, with three cells to spare: radius 0.5 with cells
// of 0.2 gives ceil(2.5) + 3 = 6.
int borderCells(const NavBuildSettings& s) {
    return int(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

void carveOut(rcContext& ctx, const NavBuildSettings& s, const NavCarve& carve, rcCompactHeightfield& chf) {
    // Obstacles usually stand on the floor: reach a climb below their base so the floor under
    // them is cut too.
    float minY = carve.minY - s.agentMaxClimb;
    if (carve.shape == NavCarve::Shape::Cylinder) {
        // The height passed is measured from the lowered base, which keeps the top at carve.maxY:
        // minY 2, maxY 4 and a climb of 0.5 give a base of 1.5 and a height of 2.5.
        float base[3] = {carve.base.x, minY, carve.base.z};
        rcMarkCylinderArea(&ctx, base, carve.radius, carve.maxY - minY, RC_NULL_AREA, chf);
        return;
    }
    float verts[12];
    for (int i = 0; i < 4; ++i) {
        verts[i * 3 + 0] = carve.corners[i].x;
        // Recast projects the polygon onto the ground plane and ignores this height; the range cut
        // is the minY and maxY passed with the call.
        verts[i * 3 + 1] = carve.minY;
        verts[i * 3 + 2] = carve.corners[i].z;
    }
    rcMarkConvexPolyArea(&ctx, verts, 4, minY, carve.maxY, RC_NULL_AREA, chf);
}

// Converts world units to whole cells, rounding against the agent: height and radius up, climb
// down. With cells of 0.2 in both directions, height 1.7 becomes 9, radius 0.5 becomes 3 and climb
// 0.5 becomes 2. The box corners stay zero here; voxeliseNavTile sets them, and later steps read
// them from the heightfield.
rcConfig tileConfig(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(12.f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses to create tiles with more than six vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = borderCells(s);
    // Must span the same cells as the box from navTileInputs, which adds the border on both sides:
    // 64 cells with a border of 6 make 76.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

}  // namespace

// Pairs with dtAlloc, which both dtCreateNavMeshData and copyNavTile take the bytes from.
void NavTileData::Free::operator()(unsigned char* data) const {
    dtFree(data);
}

NavTileVoxels::NavTileVoxels() = default;
NavTileVoxels::~NavTileVoxels() = default;
NavTileVoxels::NavTileVoxels(NavTileVoxels&&) noexcept = default;
NavTileVoxels& NavTileVoxels::operator=(NavTileVoxels&&) noexcept = default;

void NavTileVoxels::Free::operator()(rcCompactHeightfield* field) const {
    rcFreeCompactHeightfield(field);
}

float navTileBorder(const NavBuildSettings& s) {
    return float(borderCells(s)) * s.cellSize;
}

// Tile edges are multiples of the tile width from origin: with 64 cells of 0.25, a border of 6
// cells and origin 0, cell 2 owns 32 to 48 and its box runs from 30.5 to 49.5.
NavTileInputs navTileInputs(const NavBuildSettings& s, const NavTriangles& geometry, Vec3 origin, int tx, int tz) {
    NavTileInputs inputs;
    inputs.tx = tx;
    inputs.tz = tz;
    float tileWorld = float(s.tileSize) * s.cellSize;
    float border = float(borderCells(s)) * s.cellSize;
    // Heights come from the whole geometry, so neighbouring tiles count height steps from the same
    // base. A new lowest or highest point therefore changes the box of every tile, and with it the
    // key.
    inputs.box.min = {origin.x + float(tx) * tileWorld - border, geometry.bounds.min.y - s.agentMaxClimb,
                      origin.z + float(tz) * tileWorld - border};
    inputs.box.max = {origin.x + float(tx + 1) * tileWorld + border, geometry.bounds.max.y + s.agentHeight,
                      origin.z + float(tz + 1) * tileWorld + border};
    // Only the triangles that reach into the tile are rasterised.
    const float* v = geometry.vertices.data();
    for (size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
        NavBounds tb;
        for (int k = 0; k < 3; ++k) {
            const float* p = v + geometry.indices[t + size_t(k)] * 3;
            Vec3 pos(p[0], p[1], p[2]);
            if (k == 0) tb = {pos, pos};
            tb.include(pos);
        }
        // This compares bounding boxes, so a slanted triangle may be kept without touching the
        // tile; rasterising clips it away.
        if (!tb.overlapsXZ(inputs.box)) continue;
        for (int k = 0; k < 3; ++k) {
            const float* p = v + geometry.indices[t + size_t(k)] * 3;
            inputs.triangles.insert(inputs.triangles.end(), p, p + 3);
        }
    }
    return inputs;
}

NavTileVoxels voxeliseNavTile(const NavBuildSettings& s, const NavTileInputs& inputs) {
    if (inputs.empty()) return {};
    RecastLog ctx;
    rcConfig cfg = tileConfig(s);
    const float bmin[3] = {inputs.box.min.x, inputs.box.min.y, inputs.box.min.z};
    const float bmax[3] = {inputs.box.max.x, inputs.box.max.y, inputs.box.max.z};
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Recast reads the triangles through indices: theirs are simply in order.
    const int ntris = int(inputs.triangles.size() / 9);
    const int nverts = ntris * 3;
    std::vector<int> tris(inputs.triangles.size() / 3);
    std::iota(tris.begin(), tris.end(), 0);
    const float* v = inputs.triangles.data();

    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    // Recast sets the area just for triangles within the slope limit, so steep ones keep this 0
    // (RC_NULL_AREA). They are still rasterised and act as solid obstacles.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, v, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return {};
    // No ledge filter: erosion already keeps agents a radius from every drop, and the filter
    // is one of the costliest steps.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // Runs after the low-hanging filter, which can make spans walkable again; this one then clears
    // those without headroom for the agent.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    NavTileVoxels voxels;
    voxels._field.reset(rcAllocCompactHeightfield());
    if (!voxels._field ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *voxels._field))
        return {};
    const rcCompactHeightfield& chf = *voxels._field;
    // buildNavTile overwrites chf.areas, so this copy is what lets one set of voxels serve many
    // builds. Its length is spanCount, which the copy back relies on.
    voxels._areas.assign(chf.areas, chf.areas + chf.spanCount);
    return voxels;
}

// Carves and erodes the voxels in place, hence the non-const reference. The original areas are put
// back at the start of a call, not at its end, so they stay carved until the next build.
NavTileData buildNavTile(const NavBuildSettings& s, NavTileVoxels& voxels, const std::vector<NavCarve>& carves,
                         int tx, int tz, int maxPolygons) {
    if (voxels.empty()) return {};
    RecastLog ctx;
    rcConfig cfg = tileConfig(s);
    rcCompactHeightfield& chf = *voxels._field;
    // Carving and erosion change only the spans' areas, and the regions step sets every span's
    // region: with the areas put back the voxels are as voxelised.
    std::copy(voxels._areas.begin(), voxels._areas.end(), chf.areas);
    // Carving before erosion keeps agents a radius away from obstacles as from walls.
    for (const NavCarve& carve : carves) carveOut(ctx, s, carve, chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return {};
    // Layer regions need no distance field: the cheapest partition that still gives tidy
    // polygons on tiles this small.
    if (!rcBuildLayerRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea)) return {};

    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
    if (cset->nconts == 0) return {};
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
    if (pmesh->npolys == 0) return {};
    // A tile with exactly maxPolygons is kept. As the limit decides between a tile and none, it is
    // part of the key.
    if (pmesh->npolys > maxPolygons) {
        log::warning(formatText("Navigation tile {0},{1} has {2} polygons, more than {3}: left out", tx, tz,
                                pmesh->npolys, maxPolygons));
        return {};
    }
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    cset.reset();

    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // The params borrow the arrays of pmesh and dmesh, which must live until dtCreateNavMeshData
    // has copied them into its own block. Fields not set stay zero, so the tile has no off-mesh
    // connections.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    // Detour calls the second grid axis y; isNavTileData compares header.y with tz to match.
    params.tileY = tz;
    params.tileLayer = 0;
    // rcBuildContours has already taken the border off these bounds, so they cover the tile's own
    // square.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log::warning(formatText("Navigation tile {0},{1} could not be made", tx, tz));
        return {};
    }
    NavTileData tile;
    tile.data.reset(data);
    tile.size = size;
    tile.polygons = pmesh->npolys;
    return tile;
}

bool isNavTileData(const unsigned char* data, int size, int tx, int tz) {
    if (!data || size < int(sizeof(dtMeshHeader))) return false;
    dtMeshHeader header;
    // Copied out because bytes read from a file need not be aligned for dtMeshHeader.
    std::memcpy(&header, data, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || header.x != tx ||
        header.y != tz || header.layer != 0)
        return false;
    const int counts[] = {header.vertCount,       header.polyCount,   header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount};
    // The cap keeps the int products below in range: 1,048,576 vertices of three floats are
    // 12,582,912 bytes. A negative count would become a huge size_t.
    for (int count : counts)
        if (count < 0 || count > (1 << 20)) return false;
    // The sections Detour finds behind the header, as it lays them out.
    const size_t expected = size_t(dtAlign4(int(sizeof(dtMeshHeader)))) +
                            size_t(dtAlign4(int(sizeof(float)) * 3 * header.vertCount)) +
                            size_t(dtAlign4(int(sizeof(dtPoly)) * header.polyCount)) +
                            size_t(dtAlign4(int(sizeof(dtLink)) * header.maxLinkCount)) +
                            size_t(dtAlign4(int(sizeof(dtPolyDetail)) * header.detailMeshCount)) +
                            size_t(dtAlign4(int(sizeof(float)) * 3 * header.detailVertCount)) +
                            size_t(dtAlign4(4 * header.detailTriCount)) +
                            size_t(dtAlign4(int(sizeof(dtBVNode)) * header.bvNodeCount)) +
                            size_t(dtAlign4(int(sizeof(dtOffMeshConnection)) * header.offMeshConCount));
    return expected == size_t(size);
}

}  // namespace engine
