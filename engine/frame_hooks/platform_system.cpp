/*
 * Makes the platform current at once, while its updates wait for the loop's Update phase.
 */
#include "engine/frame_hooks/platform_system.h"

namespace engine {

void addPlatformSystem(FrameLoop& loop, Platform& platform) {
    Platform::install(&platform);
    loop.addSystem(FramePhase::Update, "platform", [&platform] { platform.update(); });
}

}  // namespace engine
