/*
 * Drives an audio output from the frame loop; when there is no current Application, the pause
 * state stays as it was.
 */
#include "engine/frame_hooks/audio_system.h"

namespace engine {

void addAudioSystem(FrameLoop& loop, AudioOutput& output) {
    AudioOutput::install(&output);
    World& world = loop.world();
    loop.addSystem(FramePhase::Render, "audio", [&output, &world] {
        if (Application* app = Application::current()) output.setPaused(!app->focused());
        output.update(world.time().realDeltaTime);
    });
}

}  // namespace engine
