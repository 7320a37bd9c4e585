/*
 * Steps the tweens from the frame loop, reading the world's time afresh on each run.
 */
#include "engine/frame_hooks/tween_frame_hook.h"

namespace engine {

void attachToFrameLoop(FrameLoop& loop, Tweens& tweens) {
    World& world = loop.world();
    loop.addSystem(FramePhase::Tweens, "tweens", [&tweens, &world] { tweens.update(world.time()); });
}

}  // namespace engine
