#pragma once
// Plugs an audio output into the frame loop: installs it as the current output and, at the
// end of each frame's Render phase, updates it with the frame's real duration and pauses it
// while the application has no focus. The output must outlive the loop.

#include "engine/app/frame_loop.h"
#include "engine/audio/audio_output.h"

namespace engine {

void addAudioSystem(FrameLoop& loop, AudioOutput& output);

}  // namespace engine
