#pragma once
// The scene's pool of audio players, keyed by play handles. Clips are played by AudioId from
// the audio records; music and sound effects are two groups switched on and off as wholes.
// A switched-off group keeps its players playing at volume 0, so switching it back on raises
// them without a restart. Both groups start off: the settings menu switches them at start.
//
//   PlayHandle music;
//   AudioManager::Ins()->PlaySound(AudioId::Background_Music1, music);
//   AudioManager::Ins()->LoopSound(music);
//
// A player whose sound has ended is unregistered after that frame's updates: its handle is
// unknown from then on.

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/audio/audio_ids.h"

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

// A random 128-bit identifier made per play; the all-zero handle stands for no sound.
struct PlayHandle {
    uint64_t high = 0;
    uint64_t low = 0;

    bool isNone() const { return high == 0 && low == 0; }
    std::string text() const;  // 32 hex digits
    auto operator<=>(const PlayHandle&) const = default;
};

struct AudioSourceData {
    bool isSFX = false;
    engine::Handle<engine::AudioSource> audioSource;
    float volume = 1;  // the player's volume while its group is on
};

class AudioManager : public engine::Component {
public:
    // The stored instance, else the first one in the loaded scenes; null when there is none.
    static AudioManager* Ins();

    engine::Handle<engine::AudioSource> _audioSource_PRF;  // the template player

    void PlaySound(AudioId id, PlayHandle& sourceIdentifier);
    void StopSound(PlayHandle sourceIdentifier);
    void StopAllSounds();
    void SetSoundVolume(PlayHandle sourceIdentifier, float volume);
    void LoopSound(PlayHandle sourceIdentifier, bool loop = true);
    void SetSoundBich(PlayHandle sourceIdentifier, float pitch);
    void SetMusicActive(bool active);
    void SetSFXActive(bool active);

    bool isMusicActive() const { return _isMusicActive; }
    bool isSfxActive() const { return _isSfxActive; }
    // The registered player of a handle, or null.
    engine::AudioSource* player(PlayHandle sourceIdentifier) const;
    size_t playingCount() const { return _usedAudioSourceDict.size(); }
    size_t idleCount() const { return _availableAudioSources.size(); }

    void afterUpdate() override;

private:
    AudioSourceData TakeAudioSource(bool isSFX);
    void Release(std::map<PlayHandle, AudioSourceData>::iterator it);
    bool groupActive(bool isSFX) const { return isSFX ? _isSfxActive : _isMusicActive; }
    void applyVolume(const AudioSourceData& data) const;
    void setGroupActive(bool isSFX, bool active);

    std::vector<AudioSourceData> _availableAudioSources;
    std::map<PlayHandle, AudioSourceData> _usedAudioSourceDict;
    bool _isMusicActive = false;
    bool _isSfxActive = false;
    int _created = 0;
};

}  // namespace game
