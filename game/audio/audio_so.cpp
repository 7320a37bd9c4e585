/*
 * Hands the lookup to the shared record finder, with an id test and the text for a failed search.
 */
#include "game/audio/audio_so.h"

#include "game/core/record_finder.h"

namespace game {

const AudioSO* AudioSO_Finder::GetAudioSO(AudioId id) {
    return RecordFinder<AudioSO>::first([id](const AudioSO& r) { return r.id == id; }, "{0} of id {1} not found",
                                        engine::enumName(id));
}

}  // namespace game
