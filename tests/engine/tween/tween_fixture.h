#pragma once
// A world with one live scene and a tween runner stepped by hand.

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

namespace engine {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { world.createScene("s"); }

    // Advances `seconds` of game time in equal frames of `step` (real time alike).
    void run(float seconds, float step = 0.01f) {
        int frames = int(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) tweens.update(step, step);
    }
    GameObject& object(const char* name = "o") { return world.createObject(name); }

    World world;
    Tweens tweens;
};

struct Holder : Component {
    float value = 0;
    float get() const { return value; }
    void set(float v) { value = v; }
};

}  // namespace engine
