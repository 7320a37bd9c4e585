#pragma once
// Plugs a platform into the frame loop: installs it as the current platform and updates it in
// the Update phase (permission answers, due notifications). The platform must outlive the loop.

#include "engine/app/frame_loop.h"
#include "engine/platform/platform.h"

namespace engine {

void addPlatformSystem(FrameLoop& loop, Platform& platform);

}  // namespace engine
