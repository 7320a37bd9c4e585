/*
 * Adds a Tweens-phase system that captures tweens and world by reference; both must outlive its
 * runs.
 */
#include "engine/app/frame_loop.h"
#include "engine/tween/tweens.h"

namespace engine {

void attachToFrameLoop(FrameLoop& loop, Tweens& tweens) {
    World& world = loop.world();
    loop.addSystem(FramePhase::Tweens, "tweens", [&tweens, &world] { tweens.update(world.time()); });
}

}  // namespace engine
