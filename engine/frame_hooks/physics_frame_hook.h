#pragma once
// Plugs a PhysicsWorld into the frame loop: its step after each fixed step's onPhysicsStep
// calls (FramePhase::Physics) and tap detection in FramePhase::Input. `pointerOverUi` keeps
// taps from reaching the scene through the UI, e.g.
//   installPhysics(loop, physics, [&events] { return events.isPointerOverUI(); });
// The physics world must outlive the loop's frames.

#include "engine/app/frame_loop.h"
#include "engine/physics/physics_world.h"

#include <functional>

namespace engine {

void installPhysics(FrameLoop& loop, PhysicsWorld& physics, std::function<bool()> pointerOverUi = {});

}  // namespace engine
