/*
 * Registers AudioSource with the component registry under the name its data uses.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/component_registry/component_registry.h"

namespace engine {

void registerAudioTypes() {
    registerComponent<AudioSource>("AudioSource");
}

}  // namespace engine
