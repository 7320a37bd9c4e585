#pragma once
// Asset record of one clip ("Tandemo/Audio"): its id, its group (sound effect or music) and
// the sound, and the finder that looks records up by id.

#include "engine/assets/asset_file_path.h"
#include "game/audio/audio_ids.h"

#include <string_view>

namespace game {

class AudioSO {
public:
    static constexpr std::string_view TypeName = "AudioSO";
    static constexpr std::string_view Folder = "Tandemo/Audio";

    AudioId id = AudioId::Background_Music1;
    bool isSFX = false;
    engine::SoundPath clip;
};

class AudioSO_Finder {
public:
    // The first record of `id`; null, with the error "AudioSO of id <name> not found", when none.
    static const AudioSO* GetAudioSO(AudioId id);
};

}  // namespace game
