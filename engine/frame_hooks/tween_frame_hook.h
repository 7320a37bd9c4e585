#pragma once
// Plugs a tween runner into the frame loop: it runs in FramePhase::Tweens with the world's
// time. The runner must outlive the loop.

#include "engine/app/frame_loop.h"
#include "engine/tween/tweens.h"

namespace engine {

void attachToFrameLoop(FrameLoop& loop, Tweens& tweens);

}  // namespace engine
