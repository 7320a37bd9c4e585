#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/component_registry/component_registry.h"

namespace engine {

void registerAudioTypes() {
    registerComponent<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable);
}

}  // namespace engine
