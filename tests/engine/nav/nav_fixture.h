#pragma once
// A room with a 10 x 10 floor (top at y = 0, centred on the origin) under a navigation
// surface, and helpers to add agents, obstacles and platforms and to run frames (of 1/60 s
// unless told). While it lives the process's tile cache is one of its own, empty at first, so
// its builds take nothing from those of other rooms.

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_tile_cache.h"
#include "engine/nav/nav_walkable.h"
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {

struct NavFixture : ::testing::Test {
    NavTileCache tileCache{size_t(16) << 20};
    NavTileCache::Scoped usesItsOwnTiles{tileCache};
    World world;
    GameObject* room = nullptr;
    NavSurface* surface = nullptr;

    NavFixture() {
        world.createScene("room");
        room = &world.createObject("Room");
        surface = &room->addComponent<NavSurface>();
        floor("Floor", {0, 0, 0}, {10, 10});
    }

    // A walkable slab whose top is at `top` (x and z of its centre).
    GameObject& floor(const char* name, Vec3 top, Vec2 size) {
        GameObject& o = room->createChild(name);
        o.transform().setPosition(top);
        auto& w = o.addComponent<NavWalkable>();
        w.center = {0, -0.1f, 0};
        w.size = {size.x, 0.2f, size.y};
        return o;
    }
    NavAgent& agent(const char* name, Vec3 at) {
        GameObject& o = room->createChild(name);
        o.transform().setPosition(at);
        return o.addComponent<NavAgent>();
    }
    NavObstacle& pillar(Vec3 base, float radius) {
        GameObject& o = room->createChild("Pillar");
        o.transform().setPosition(base);
        auto& obstacle = o.addComponent<NavObstacle>();
        obstacle.shape = NavObstacle::Shape::Cylinder;
        obstacle.center = {0, 0.5f, 0};
        obstacle.size = {radius * 2, 1, radius * 2};
        return obstacle;
    }

    void frame(float seconds = 1.f / 60.f) {
        world.time().beginFrame(seconds);
        world.runFirstFrames();
        world.runUpdates();
        world.runAfterUpdates();
        world.flushDestroyed();
    }
    // Runs frames until `done` (checked after each) or the limit; the number of frames run.
    int framesUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (each) each();
            if (done()) return i;
        }
        return limit + 1;
    }
    static bool arrived(const NavAgent& a) { return !a.pathPending() && a.remainingDistance() < 0.1f; }
    static float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

// The same room outside a test fixture, for tests that make several rooms.
struct NavRoom : NavFixture {
    void TestBody() override {}
};

}  // namespace engine
