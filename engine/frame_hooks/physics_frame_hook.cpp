/*
 * Joins a physics world to the frame loop; the UI test is stored in the world's tap detector, so a
 * second call replaces it.
 */
#include "engine/frame_hooks/physics_frame_hook.h"

namespace engine {

void installPhysics(FrameLoop& loop, PhysicsWorld& physics, std::function<bool()> pointerOverUi) {
    physics.taps().pointerOverUi = std::move(pointerOverUi);
    loop.addSystem(FramePhase::Input, "taps",
                   [&physics, &loop] { physics.taps().process(loop.input(), physics); });
    loop.addSystem(FramePhase::Physics, "physics", [&physics] { physics.step(); });
}

}  // namespace engine
