/*
 * Plays clips on pooled child players and moves each player between two containers: the idle list
 * and the map of used ones keyed by handle. PlaySound takes an idle player or makes one, sets it
 * up and registers it; StopSound, StopAllSounds and the afterUpdate sweep give it back through
 * Release. The wanted volume is stored beside the player, and applyVolume decides from the group's
 * switch whether it or 0 is heard. Handle lookups fail once a player has been released, which the
 * callers get as a warning or null.
 */
#include "game/audio/audio_manager.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/audio/audio_so.h"

#include <cstdio>
#include <random>

namespace game {

namespace {

// Play handles come from a generator of their own, so they draw nothing from the run's
// seeded generator and a seeded run repeats whatever sounds it plays.
PlayHandle NewPlayHandle() {
    static std::mt19937_64 generator{std::random_device{}()};
    // Starts out as none, so the loop runs at least once, and a draw of two zeros is thrown away.
    PlayHandle handle;
    while (handle.isNone()) handle = {generator(), generator()};
    return handle;
}
}  // namespace

std::string PlayHandle::text() const {
    char buffer[33];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return buffer;
}

AudioManager* AudioManager::Ins() {
    return engine::sceneInstance<AudioManager>();
}

AudioSourceData AudioManager::TakeAudioSource(bool isSFX) {
    AudioSourceData data;
    if (!_availableAudioSources.empty()) {
        data = _availableAudioSources.front();
        _availableAudioSources.erase(_availableAudioSources.begin());
    }
    // True when the pool was empty and also when the pooled player was deleted; such an entry is
    // dropped and replaced by a new child.
    if (!data.audioSource) {
        engine::GameObject& child = gameObject().createChild("AudioSource_" + std::to_string(++_created));
        data.audioSource = child.addComponent<engine::AudioSource>();
    }
    // Every setting back to the template's.
    engine::AudioSource& player = *data.audioSource;
    const engine::AudioSource* templ = _audioSource_PRF.get();
    player.clip = templ ? templ->clip : std::string();
    player.loop = templ ? templ->loop : false;
    player.playOnEnable = false;
    player.setPitch(templ ? templ->pitch() : 1.f);
    data.isSFX = isSFX;
    // Only stored here; the caller has to run applyVolume before the player is heard at the right
    // level.
    data.volume = templ ? templ->volume() : 1.f;
    return data;
}

void AudioManager::applyVolume(const AudioSourceData& data) const {
    if (data.audioSource) data.audioSource->setVolume(groupActive(data.isSFX) ? data.volume : 0.f);
}

void AudioManager::PlaySound(AudioId id, PlayHandle& sourceIdentifier) {
    // Cleared first, so after a missing record the caller holds none, not an older sound's handle.
    sourceIdentifier = {};
    const AudioSO* record = AudioSO_Finder::GetAudioSO(id);
    if (!record) {
        engine::log::warning(engine::formatText("AudioSO of id({0}) not found", engine::enumName(id)));
        return;
    }
    AudioSourceData data = TakeAudioSource(record->isSFX);
    data.audioSource->clip = record->clip.path;
    // Comes before play(), so a sound of a switched-off group does not start audibly.
    applyVolume(data);
    data.audioSource->play();
    sourceIdentifier = NewPlayHandle();
    _usedAudioSourceDict.emplace(sourceIdentifier, data);
}

void AudioManager::Release(std::map<PlayHandle, AudioSourceData>::iterator it) {
    if (it->second.audioSource) it->second.audioSource->stop();
    // Copied to the idle list before erase, which destroys the entry that `it` points to.
    _availableAudioSources.push_back(it->second);
    _usedAudioSourceDict.erase(it);
}

void AudioManager::StopSound(PlayHandle sourceIdentifier) {
    auto it = _usedAudioSourceDict.find(sourceIdentifier);
    if (it == _usedAudioSourceDict.end()) {
        engine::log::warning("Sound is stopped already");
        return;
    }
    Release(it);
}

void AudioManager::StopAllSounds() {
    while (!_usedAudioSourceDict.empty()) Release(_usedAudioSourceDict.begin());
}

void AudioManager::SetSoundVolume(PlayHandle sourceIdentifier, float volume) {
    auto it = _usedAudioSourceDict.find(sourceIdentifier);
    if (it == _usedAudioSourceDict.end()) {
        engine::log::warning("Sound is not playing");
        return;
    }
    // Kept even while the group is off: 0.4 set then leaves the player at 0 and is heard once the
    // group is switched on.
    it->second.volume = volume;
    applyVolume(it->second);
}

void AudioManager::LoopSound(PlayHandle sourceIdentifier, bool loop) {
    engine::AudioSource* source = player(sourceIdentifier);
    if (!source) {
        engine::log::warning("Sound is not playing");
        return;
    }
    source->setLoop(loop);
}

void AudioManager::SetSoundBich(PlayHandle sourceIdentifier, float pitch) {
    engine::AudioSource* source = player(sourceIdentifier);
    if (!source) {
        engine::log::warning("Sound is not playing");
        return;
    }
    source->setPitch(pitch);
}

void AudioManager::setGroupActive(bool isSFX, bool active) {
    (isSFX ? _isSfxActive : _isMusicActive) = active;
    for (const auto& [handle, data] : _usedAudioSourceDict)
        if (data.isSFX == isSFX) applyVolume(data);
}

void AudioManager::SetMusicActive(bool active) { setGroupActive(false, active); }

void AudioManager::SetSFXActive(bool active) { setGroupActive(true, active); }

engine::AudioSource* AudioManager::player(PlayHandle sourceIdentifier) const {
    auto it = _usedAudioSourceDict.find(sourceIdentifier);
    return it == _usedAudioSourceDict.end() ? nullptr : it->second.audioSource.get();
}

void AudioManager::afterUpdate() {
    for (auto it = _usedAudioSourceDict.begin(); it != _usedAudioSourceDict.end();) {
        // Release erases `it` from the map, so the next position is taken beforehand; map
        // iterators to other entries stay valid.
        auto next = std::next(it);
        if (!it->second.audioSource || !it->second.audioSource->isPlaying()) Release(it);
        it = next;
    }
}

}  // namespace game
