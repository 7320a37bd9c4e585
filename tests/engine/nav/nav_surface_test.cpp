/*
 * Runs whole rooms frame by frame and checks the navigation mesh, and the agents on it, against
 * what was changed in the scene. Changed slabs reach the mesh through a call to rebuild(), while
 * carving obstacles are picked up by the next frame alone. Results are read as sampled points, as
 * agents that arrive, or as counters of tiles built, voxelised and taken from the cache. Where a
 * rebuilt mesh must equal a fresh one, the two are compared tile by tile in a form that does not
 * depend on tile slots.
 */
#include "nav_fixture.h"

#include "engine/log/log.h"
#include "engine/nav/nav_world.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using NavSurfaceTest = NavFixture;

TEST_F(NavSurfaceTest, TheFirstBuildCoversTheFloorLessTheAgentRadius) {
    frame();
    ASSERT_TRUE(surface->hasMesh());
    // The floor reaches 5 from its centre, and the mesh stops an agent's radius short of that, so
    // that an agent centred on the mesh stays wholly on the floor.
    float edge = 5.f - surface->settings.agentRadius;
    EXPECT_TRUE(surface->samplePosition({0, 0, 0}, 0.2f));
    // The query starts off the floor and looks up to 10 units away, so the nearest mesh point is
    // the corner: with a radius of 0.4, for instance, (4.6, 0, 4.6).
    auto corner = surface->samplePosition({6, 0, 6}, 10.f);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x, edge, 0.1f);
    EXPECT_NEAR(corner->z, edge, 0.1f);
    EXPECT_FALSE(surface->samplePosition({8, 0, 0}, 1.f)) << "three units off the floor";
}

TEST_F(NavSurfaceTest, RebuildingAfterAPlatformSwitchesOnMakesItWalkable) {
    GameObject& platform = floor("Platform", {7, 0, 0}, {4, 4});  // joins the floor at x = 5
    // Off before the first frame, so the first build leaves it out.
    platform.setActive(false);
    NavAgent& a = agent("Walker", {-3, 0, 0});
    frame();
    a.setDestination({7, 0, 0});
    // framesUntil gives limit + 1, here 601, when the agent does not arrive, so a result within
    // the limit means that it did.
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
    // Arrival is judged by the path the agent has, which ends at the edge, so it counts as arrived
    // some 2 units short of the destination.
    EXPECT_NEAR(a.transform().position().x, 5.f - surface->settings.agentRadius, 0.25f)
        << "without the platform the walk ends at the floor's edge";

    platform.setActive(true);
    surface->rebuild();
    EXPECT_TRUE(a.isOnNavMesh()) << "agents keep their places across a rebuild";
    a.setDestination({7, 0, 0});
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
    EXPECT_LT(flatDistance(a.transform().position(), {7, 0, 0}), 0.15f);
    EXPECT_FALSE(a.pathPartial());
}

TEST_F(NavSurfaceTest, AnAgentKeepsItsDestinationAcrossARebuild) {
    NavAgent& a = agent("Walker", {-4, 0, -4});
    frame();
    a.setDestination({4, 0, 4});
    // Twenty frames are a third of a second, so the rebuild comes early in a walk of some 11.3
    // units. The destination is not set again after it.
    for (int i = 0; i < 20; ++i) frame();
    surface->rebuild();
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
    EXPECT_LT(flatDistance(a.transform().position(), {4, 0, 4}), 0.15f);
}

// A walker on its way along x = -4 from z = -4 to z = 4, in the first column of tiles, while
// the surface is rebuilt; one room for each case.
TEST(NavSurfaceRebuildTest, RebuildsThatLeaveThePathAloneKeepTheWalkersSpeedAndPath) {
    // `change` is applied just before the rebuild, and `tilesRemade` says whether the count of
    // built tiles must then grow.
    struct Case {
        const char* what;
        std::function<void(NavFixture&)> change;
        bool tilesRemade;
    };
    // The far slab covers 3 to 4 on x and z with its top at y = 0, inside the floor's area and
    // height, so it changes tiles near that corner and not those of the walker's column at x = -4.
    const Case cases[] = {
        {"nothing changed", [](NavFixture&) {}, false},
        {"a slab switched on in the far corner",
         [](NavFixture& f) { f.floor("Far slab", {3.5f, 0, 3.5f}, {1, 1}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavRoom f;
        NavAgent& a = f.agent("Walker", {-4, 0, -4});
        f.frame();
        a.setDestination({-4, 0, 4});
        // Half a second gets the walker up to speed, so being seated again would show as a loss of
        // velocity.
        for (int i = 0; i < 30; ++i) f.frame();
        NavWorld* before = f.surface->navWorld();
        int64_t tiles = before->tilesBuilt();
        Vec3 velocity = a.velocity();
        ASSERT_GT(glm::length(velocity), 1.f) << "the walker is under way";
        // Detour adds the time of each step to this counter and sets it back to zero when the path
        // is planned again, so it has to keep growing. The walker is the crowd's only agent and so
        // has index 0.
        float sincePlanned = before->crowd()->getAgent(0)->targetReplanTime;

        c.change(f);
        f.surface->rebuild();
        EXPECT_EQ(f.surface->navWorld(), before) << "no new mesh, no new crowd";
        EXPECT_EQ(before->tilesBuilt() > tiles, c.tilesRemade);
        // Compared before another frame runs, so the velocity is exactly equal only if rebuild()
        // itself left the agent alone.
        EXPECT_EQ(a.velocity(), velocity) << "not seated again at a standstill";
        EXPECT_TRUE(a.hasPath());
        f.frame();
        EXPECT_GT(before->crowd()->getAgent(0)->targetReplanTime, sincePlanned) << "the path was not planned again";
        EXPECT_LE(f.framesUntil([&] { return NavFixture::arrived(a); }, 600), 600);
    }
}

TEST_F(NavSurfaceTest, ARebuildThatCutsThePathPlansAroundTheCut) {
    NavAgent& a = agent("Walker", {-4, 0, -4});
    frame();
    a.setDestination({-4, 0, 4});
    for (int i = 0; i < 20; ++i) frame();
    // A wall from the left edge to the middle across the walk: the way round passes x = 0.
    GameObject& wall = room->createChild("Wall");
    // Centred at x = -2.5 and 5 wide, the wall runs from x = -5 to x = 0. It is 0.6 thick about z
    // = 0, between the walker's start and its goal.
    wall.transform().setPosition({-2.5f, 0, 0});
    auto& block = wall.addComponent<NavWalkable>();
    block.center = {0, 1.5f, 0};
    block.size = {5, 3, 0.6f};
    NavWorld* before = surface->navWorld();
    surface->rebuild();
    EXPECT_EQ(surface->navWorld(), before) << "the wall lies inside the tiles";
    float furthestRight = -5;
    // The callback runs after each frame and before the check for arrival, so the largest x of the
    // whole walk is kept. The detour gets 900 frames, 15 seconds.
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 900,
                          [&] { furthestRight = std::max(furthestRight, a.transform().position().x); }),
              900);
    EXPECT_LT(flatDistance(a.transform().position(), {-4, 0, 4}), 0.15f);
    EXPECT_GT(furthestRight, 0.f) << "walked round the wall's end";
}

TEST_F(NavSurfaceTest, ObstaclesSwitchedOnAndOffCarveAndRestoreTheMesh) {
    NavObstacle& plant = pillar({2, 0, 2}, 0.5f);
    // Switched off before the first build, which therefore gives a whole floor to compare with.
    plant.setEnabled(false);
    frame();
    auto free = surface->samplePosition({2, 0, 2}, 0.2f);
    ASSERT_TRUE(free);

    plant.setEnabled(true);
    frame();
    auto pushed = surface->samplePosition({2, 0, 2}, 3.f);
    ASSERT_TRUE(pushed);
    // The carve reaches the pillar's radius plus the agent's, so the nearest free point lies on
    // that ring. The 0.1 allows for the coarseness of the voxel grid: an agent radius of 0.4 would
    // ask for at least 0.8.
    EXPECT_GE(flatDistance(*pushed, {2, 0, 2}), 0.5f + surface->settings.agentRadius - 0.1f);

    // This time the object goes inactive while its component stays enabled, which must lift the
    // carve as well.
    plant.gameObject().setActive(false);
    frame();
    EXPECT_TRUE(surface->samplePosition({2, 0, 2}, 0.2f));
}

TEST_F(NavSurfaceTest, AMovedCarvingObstacleCarvesAtItsNewPlace) {
    NavObstacle& box = room->createChild("Crate").addComponent<NavObstacle>();
    box.shape = NavObstacle::Shape::Box;
    box.center = {0, 0.5f, 0};
    box.size = {1, 1, 1};
    box.transform().setPosition({-2, 0, 0});
    frame();
    EXPECT_FALSE(surface->samplePosition({-2, 0, 0}, 0.2f));
    // The next frame must both restore the mesh at the old place and carve it at the new one,
    // without a call to rebuild().
    box.transform().setPosition({2, 0, 0});
    frame();
    EXPECT_TRUE(surface->samplePosition({-2, 0, 0}, 0.2f));
    EXPECT_FALSE(surface->samplePosition({2, 0, 0}, 0.2f));
}

// The shape of every tile of the mesh (vertices, polygons with their neighbours, height
// detail), in tile order.
std::vector<std::vector<float>> meshShape(const NavWorld& nav) {
    std::vector<std::vector<float>> tiles;
    const dtNavMesh& mesh = *nav.mesh();
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        // getMaxTiles counts slots, and a free slot has no header.
        if (!t || !t->header) continue;
        const dtMeshHeader& h = *t->header;
        // The grid place comes first, so the sort below orders the tiles by it, and a tile rebuilt
        // into another slot still compares equal. Links are left out because they hold polygon
        // references, which depend on the slot.
        std::vector<float> shape = {float(h.x), float(h.y)};
        shape.insert(shape.end(), t->verts, t->verts + h.vertCount * 3);
        for (int p = 0; p < h.polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            shape.insert(shape.end(), {float(poly.vertCount), float(poly.flags), float(poly.areaAndtype)});
            // Only the first vertCount entries of these arrays are in use. A neighbour is a
            // polygon number within the tile or a mark for the tile's border, so it does not
            // depend on the slot.
            for (int k = 0; k < poly.vertCount; ++k) shape.insert(shape.end(), {float(poly.verts[k]), float(poly.neis[k])});
        }
        shape.insert(shape.end(), t->detailVerts, t->detailVerts + h.detailVertCount * 3);
        // A detail triangle takes four bytes: three corner numbers and its edge flags.
        shape.insert(shape.end(), t->detailTris, t->detailTris + h.detailTriCount * 4);
        tiles.push_back(std::move(shape));
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

TEST_F(NavSurfaceTest, TilesRebuiltForChangedCarvesAreTheTilesAFreshBuildMakes) {
    NavObstacle& plant = pillar({1.6f, 0, 1.6f}, 0.3f);  // on the corner of four tiles
    NavObstacle& crate = room->createChild("Crate").addComponent<NavObstacle>();
    crate.shape = NavObstacle::Shape::Box;
    crate.center = {0, 0.5f, 0};
    crate.transform().setPosition({-2, 0, 1});
    crate.transform().setRotation(eulerToQuat({0, 30, 0}));
    frame();
    NavWorld& nav = *surface->navWorld();
    // The first build voxelises each tile once, and the later counts are measured against this
    // one.
    int64_t voxelised = nav.tilesVoxelised();
    EXPECT_EQ(voxelised, nav.tileCount());

    plant.setEnabled(false);
    frame();
    crate.transform().setPosition({-1, 0, -2});
    frame();
    EXPECT_EQ(nav.tilesVoxelised(), voxelised) << "a change of carves voxelises nothing again";
    floor("Step", {3, 0.2f, -3}, {1.5f, 1.5f});  // a new height range: every tile voxelises again
    surface->rebuild();
    plant.transform().setPosition({-3.2f, 0, -3.2f});
    plant.setEnabled(true);
    frame();
    floor("Mat", {-3, 0, 3}, {1, 1});  // the heights stay: only the tiles under it
    surface->rebuild();
    crate.setEnabled(false);
    frame();
    // A tile rebuilt for a carve counts as built but not as voxelised.
    EXPECT_GT(nav.tilesBuilt(), nav.tilesVoxelised());
    // With N tiles, the first build and the one for the step voxelise N each and the one for the
    // mat fewer than N, so the total stays under 3N.
    EXPECT_LT(nav.tilesVoxelised(), 3 * nav.tileCount());
    // Copied out now, because `nav` refers to the surface's present world and must not be used
    // once the surface is switched off below.
    auto rebuilt = meshShape(nav);

    // The room's own cache holds tiles from the steps above, so an empty one is put in its place
    // to make the comparison a real one. `none` is declared first so that it outlives the scope
    // that refers to it.
    NavTileCache none(size_t(1) << 20);
    NavTileCache::Scoped buildEveryTile(none);
    surface->setEnabled(false);  // made afresh at the next frame
    surface->setEnabled(true);
    frame();
    EXPECT_EQ(surface->navWorld()->tilesFromCache(), 0);
    EXPECT_EQ(meshShape(*surface->navWorld()), rebuilt);
}

// A plant regrowing in turn at three spots of a field, by another that stays: each regrowth
// switches its carve off, moves it and switches it on at the next frame, as the fruit does.
TEST_F(NavSurfaceTest, APlantRegrowingAtSpotsItStoodOnBeforeTakesItsTilesFromTheCacheAsAFreshBuildMakesThem) {
    const Vec3 spots[] = {{1.6f, 0, 1.6f}, {-2, 0, 1}, {3.3f, 0, -2.9f}};
    const Vec3 bush{-1, 0, -3};
    NavObstacle& plant = pillar(spots[0], 0.4f);
    pillar(bush, 0.3f);
    frame();
    NavWorld& nav = *surface->navWorld();
    // The first round meets the field without the plant and with it at each of the three spots.
    // The later rounds only repeat those states.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (const Vec3& spot : spots) {
            int64_t built = nav.tilesBuilt(), cached = nav.tilesFromCache();
            plant.setEnabled(false);
            // The frame between off and on lets the surface rebuild without the plant, unlike a
            // switch within a single frame, which leaves nothing to rebuild.
            frame();
            plant.transform().setPosition(spot);
            plant.setEnabled(true);
            frame();
            EXPECT_GT(nav.tilesBuilt(), built) << "a real move rebuilds its tiles";
            // tilesBuilt also counts tiles taken from the cache, so equal growth of the two
            // counters means that no tile was made anew.
            if (round > 0) {
                EXPECT_EQ(nav.tilesFromCache() - cached, nav.tilesBuilt() - built)
                    << "every state was seen in the first round";
            }
            EXPECT_FALSE(surface->samplePosition(spot, 0.2f)) << "carved where it stands";

            // A room with the same two pillars and an empty cache of its own gives the mesh to
            // compare with. It ends with each pass, so its cache is in use only for that long.
            NavRoom fresh;
            fresh.pillar(spot, 0.4f);
            fresh.pillar(bush, 0.3f);
            fresh.frame();
            EXPECT_EQ(fresh.surface->navWorld()->tilesFromCache(), 0);
            EXPECT_EQ(meshShape(nav), meshShape(*fresh.surface->navWorld()));
        }
    }
    EXPECT_EQ(nav.tilesVoxelised(), nav.tileCount()) << "carves never voxelise again";
}

TEST(NavSurfaceRebuildTest, OnlyARealChangeOfACarvingObstacleRebuildsTiles) {
    // A machine whose footprint carves; the change is made at each of 60 frames (index given).
    struct Case {
        const char* what;
        std::function<void(GameObject& machine, NavObstacle& footprint, int frame)> change;
        // True asks for at least one tile rebuilt over the 60 frames, false for none.
        bool rebuilds;
    };
    // The creeping machine moves 0.01 a frame, less than the bobbing that must be ignored, yet it
    // is 0.59 away at index 59, so small steps have to add up. The case that switches off acts at
    // index 0 and afterwards passes back the state it finds.
    const Case cases[] = {
        {"nothing", [](GameObject&, NavObstacle&, int) {}, false},
        {"its machine bobs and pulses as it works",
         [](GameObject& m, NavObstacle&, int i) {
             // The wave swings between -1 and 1 about once in nine frames, so the footprint's x
             // scale of 1.4 works out between 1.358 and 1.442.
             float wave = std::sin(float(i) * 0.7f);
             m.transform().setPosition({1.5f, 0.03f * wave, 1.5f});
             m.transform().setLocalScale(Vec3(1.f + 0.03f * wave));
         },
         false},
        {"switched off and on within a frame",
         [](GameObject&, NavObstacle& o, int i) {
             // At six of the 60 frames the obstacle goes off and on before the frame runs, so the
             // frame finds the same carve as before.
             if (i % 10 == 0) {
                 o.setEnabled(false);
                 o.setEnabled(true);
             }
         },
         false},
        {"its machine put away and back within a frame",
         [](GameObject& m, NavObstacle&, int i) {
             if (i % 10 == 0) {
                 // The same must hold when the switch is on the parent, which takes the footprint
                 // out and back with it.
                 m.setActive(false);
                 m.setActive(true);
             }
         },
         false},
        {"its machine moved by a unit",
         [](GameObject& m, NavObstacle&, int i) {
             if (i == 0) m.transform().setPosition({2.5f, 0, 1.5f});
         },
         true},
        {"its machine creeping a little each frame",
         [](GameObject& m, NavObstacle&, int i) { m.transform().setPosition({1.5f + 0.01f * float(i), 0, 1.5f}); },
         true},
        {"switched off", [](GameObject&, NavObstacle& o, int i) { o.setEnabled(i != 0 && o.enabled()); }, true},
        {"its footprint grown where it stands",
         [](GameObject&, NavObstacle& o, int i) {
             // The transform stays as it was, so only the size tells that the carve has changed.
             if (i == 30) o.size = {2, 1, 2};
         },
         true},
        {"no longer carving", [](GameObject&, NavObstacle& o, int i) { o.carve = i < 30; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavRoom f;
        GameObject& machine = f.room->createChild("Machine");
        machine.transform().setPosition({1.5f, 0, 1.5f});
        GameObject& footprint = machine.createChild("Footprint");
        // The obstacle is on a child with an offset and a scale of its own, so a change to the
        // machine reaches the carve through both transforms.
        footprint.transform().setLocalPosition({0, 0.6f, 0});
        footprint.transform().setLocalScale({1.4f, 1.2f, 1.f});
        NavObstacle& o = footprint.addComponent<NavObstacle>();
        o.shape = NavObstacle::Shape::Box;
        f.frame();
        // Taken after the first build, whose tiles must not count as a rebuild.
        int64_t tiles = f.surface->navWorld()->tilesBuilt();
        for (int i = 0; i < 60; ++i) {
            c.change(machine, o, i);
            f.frame();
        }
        EXPECT_EQ(f.surface->navWorld()->tilesBuilt() > tiles, c.rebuilds);
    }
}

TEST_F(NavSurfaceTest, AnAgentStandingWhereAnObstacleAppearsIsMovedOutOfIt) {
    NavAgent& a = agent("Worker", {0, 0, 0});
    frame();
    // Placed right on the agent, so the mesh under it is carved away, out to the pillar's radius
    // plus the agent's.
    pillar({0, 0, 0}, 1.f);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_GE(flatDistance(a.transform().position(), {0, 0, 0}), 1.f);
}

TEST_F(NavSurfaceTest, AgentsSteerAroundANonCarvingObstacleAndStillArrive) {
    NavObstacle& post = pillar({0, 0, 0}, 0.4f);
    post.carve = false;
    // Starting 0.1 to the side, the straight line to (4, 0, 0) passes 0.05 from the post's centre
    // at x = 0, so it runs through the post unless the agent steers.
    NavAgent& a = agent("Walker", {-4, 0, 0.1f});
    frame();
    EXPECT_TRUE(surface->samplePosition({0, 0, 0}, 0.2f)) << "not carved";
    a.setDestination({4, 0, 0});
    // Larger than any distance across the floor, so the first frame replaces it.
    float closest = 100;
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 900,
                          [&] {
                              closest = std::min(closest, flatDistance(a.transform().position(), {0, 0, 0}));
                          }),
              900);
    EXPECT_GT(closest, 0.4f) << "the agent's centre stayed out of the post";
}

TEST_F(NavSurfaceTest, ASurfaceWithNothingWalkableWarnsOnceAndAgentsWait) {
    LogCapture log;
    // The fixture's floor is the room's first child and the only walkable thing in it.
    room->child(0).setActive(false);
    NavAgent& a = agent("Waiting", {0, 0, 0});
    frame();
    a.setDestination({2, 0, 0});
    // The first frame and this call both find nothing to build from, yet the warning must appear
    // only once.
    surface->rebuild();
    frame();
    EXPECT_FALSE(surface->hasMesh());
    EXPECT_EQ(log.count("Navigation surface has nothing walkable"), 1);
    EXPECT_TRUE(a.pathPending());

    room->child(0).setActive(true);
    // No new destination is given, so the agent must still hold the one it was waiting to plan
    // for.
    surface->rebuild();
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
}

TEST_F(NavSurfaceTest, AnAgentOutsideTheSurfacesTreeUsesTheSurfaceUnderIt) {
    // Made at the top of the world and not under the room, so the agent has no surface above it in
    // the tree and its position decides.
    GameObject& other = world.createObject("Elsewhere");
    other.transform().setPosition({1, 0, 1});
    NavAgent& a = other.addComponent<NavAgent>();
    frame();
    EXPECT_EQ(a.surface(), surface);
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavSurfaceTest, AnAgentEnabledBeforeItsRoomsSurfaceWaitsForItNotForANeighbours) {
    frame();  // the first room's mesh lies under the second room's worker
    GameObject& second = world.createObject("SecondRoom");
    NavSurface& secondSurface = second.addComponent<NavSurface>();
    secondSurface.setEnabled(false);
    GameObject& secondFloor = second.createChild("Floor");
    auto& walkable = secondFloor.addComponent<NavWalkable>();
    walkable.center = {0, -0.1f, 0};
    walkable.size = {6, 0.2f, 6};
    GameObject& worker = second.createChild("Worker");
    worker.transform().setPosition({1, 0, 1});
    NavAgent& a = worker.addComponent<NavAgent>();
    frame();
    // Both floors are centred on the origin, so the first room's mesh is within reach. A surface
    // above the agent in the tree takes precedence even while it is switched off.
    EXPECT_EQ(a.surface(), nullptr) << "its own room's surface is not on yet";
    EXPECT_EQ(surface->agentCount(), 0);

    secondSurface.setEnabled(true);
    frame();
    EXPECT_EQ(a.surface(), &secondSurface);
    EXPECT_TRUE(a.isOnNavMesh());
    a.setDestination({2.5f, 0, 2.5f});
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
}

TEST_F(NavSurfaceTest, AFreeAgentWaitingForASurfaceJoinsTheOneThatComesUnderIt) {
    surface->setEnabled(false);
    GameObject& other = world.createObject("Elsewhere");
    other.transform().setPosition({1, 0, 1});
    NavAgent& a = other.addComponent<NavAgent>();
    frame();
    EXPECT_EQ(a.surface(), nullptr);
    // Unlike the second room's worker, this agent has no surface of its own to wait for, so it may
    // take the one that comes under it.
    surface->setEnabled(true);
    frame();
    EXPECT_EQ(a.surface(), surface);
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavSurfaceTest, TwoWorldsKeepTheirOwnNavigation) {
    World second;
    second.createScene("other");
    GameObject& otherRoom = second.createObject("Room");
    // This room has no floor and its world runs no frame here, yet that world's agent must name
    // this surface and not the first world's.
    otherRoom.addComponent<NavSurface>();
    NavAgent& mine = agent("Mine", {0, 0, 0});
    GameObject& theirs = second.createObject("Theirs");
    NavAgent& their = theirs.addComponent<NavAgent>();
    frame();
    EXPECT_EQ(mine.surface(), surface);
    EXPECT_EQ(their.surface(), otherRoom.getComponent<NavSurface>());
}

TEST_F(NavSurfaceTest, AClonedRoomBuildsItsOwnSurface) {
    surface->settings.agentRadius = 0.4f;
    room->transform().setPosition({0, 0, 0});
    GameObject& copy = world.instantiate(*room);
    // Moved before the first frame, so the copied floor spans x = 15 to 25, clear of the first at
    // -5 to 5, and neither mesh can answer for the other's place.
    copy.transform().setPosition({20, 0, 0});
    frame();
    NavSurface* other = copy.getComponent<NavSurface>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->settings.agentRadius, 0.4f);
    EXPECT_TRUE(other->hasMesh());
    EXPECT_TRUE(other->samplePosition({20, 0, 0}, 0.2f));
    EXPECT_FALSE(surface->samplePosition({20, 0, 0}, 0.2f));
}

}  // namespace
}  // namespace engine
