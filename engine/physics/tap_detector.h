#pragma once
// Taps on 3D objects: the primary pointer went down and up on the same collider without
// moving more than `maxMovePixels` on the way. The first object from the collider's object
// upwards that has enabled TapTarget components receives the tap (every such component on it).
// Presses that start over the UI are ignored (the hook is given by the app, usually the UI
// event system's isPointerOverUI). Call process() once a frame after Input::beginFrame;
// installPhysics does.

#include "engine/input/input.h"
#include "engine/object/handle.h"

#include <functional>

namespace engine {

class Collider;
class PhysicsWorld;

class TapDetector {
public:
    float maxMovePixels = 10;
    std::function<bool()> pointerOverUi;

    void process(const Input& input, const PhysicsWorld& physics);

private:
    Handle<Collider> _pressed;
    Vec2 _pressAt{0, 0};
    bool _moved = false;
};

}  // namespace engine
