/*
 * Builds a world with one scene and a PhysicsWorld over it, and lets a test make an object with a
 * log and a collider in one call. Contact callbacks become text in a single vector owned by the
 * fixture, in the order they arrive. A test reads and empties that vector through take().
 */
#pragma once
// A world with its physics, and a component that writes down every contact call it gets.

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {

struct ContactLog : Component {
    // Not owned. It must be set before the first contact, because note() uses it without a check.
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> collisions;  // copies are fine within one test step
    void note(const char* what, Collider& other) {
        lines->push_back(name() + " " + what + " " + other.name());
    }
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        note("hit", c.collider);
        lastNormal = c.normal;
        lastPoint = c.point;
    }
    void onCollisionStay(const Collision& c) override { note("touch", c.collider); }
    void onCollisionExit(const Collision& c) override { note("part", c.collider); }
    // Set on enter only; stay and exit leave both values as they were.
    Vec3 lastNormal{0, 0, 0};
    Vec3 lastPoint{0, 0, 0};
};

struct PhysicsFixture : ::testing::Test {
    World world;
    // Built from world, so it must be declared after it.
    PhysicsWorld physics{world};
    std::vector<std::string> lines;

    PhysicsFixture() { world.createScene("physics"); }

    template <class C>
    C& collider(const char* name, Vec3 at, bool trigger = false) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<ContactLog>().lines = &lines;
        C& c = o.addComponent<C>();
        c.isTrigger = trigger;
        return c;
    }
    std::vector<std::string> take() {
        // Copied before the clear, so the next call returns only newer lines.
        auto out = lines;
        lines.clear();
        return out;
    }
};

}  // namespace engine
