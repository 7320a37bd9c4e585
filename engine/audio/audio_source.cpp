/*
 * Turns a component's settings into sounds on the current output and keeps only their ids: one for
 * the main sound and a list for the one-shots. Setters store the value first and pass it on when a
 * main sound was started, so the next play() uses it either way. Enabling may start the main
 * sound; disabling ends both kinds.
 */
#include "engine/audio/audio_source.h"
#include "engine/assets/field_list.h"

#include <algorithm>

namespace engine {

// Leaves out _sound and _oneShots, so a copy starts silent and cannot stop sounds the original
// started.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      _volume(other._volume),
      _pitch(other._pitch) {}

void AudioSource::setVolume(float volume) {
    _volume = std::max(volume, 0.f);
    if (_sound) AudioOutput::current().setVolume(_sound, _volume);
}

void AudioSource::setPitch(float pitch) {
    _pitch = std::max(pitch, 0.f);
    if (_sound) AudioOutput::current().setPitch(_sound, _pitch);
}

void AudioSource::setLoop(bool looping) {
    loop = looping;
    if (_sound) AudioOutput::current().setLoop(_sound, loop);
}

void AudioSource::play() {
    AudioOutput& out = AudioOutput::current();
    if (_sound) out.stop(_sound);
    // Id 0 stands for no main sound; an empty or unloadable clip leaves it so.
    _sound = clip.empty() ? 0 : out.play(clip, _volume, loop, _pitch);
}

void AudioSource::stop() {
    AudioOutput& out = AudioOutput::current();
    if (_sound) out.stop(_sound);
    _sound = 0;
    for (SoundId id : _oneShots) out.stop(id);
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    return _sound && AudioOutput::current().isPlaying(_sound);
}

void AudioSource::playOneShot(const std::string& oneShot, float volumeScale) {
    AudioOutput& out = AudioOutput::current();
    // Clears out ended one-shots first, so the list does not grow with every shot.
    std::erase_if(_oneShots, [&](SoundId id) { return !out.isPlaying(id); });
    // The volume is fixed at the start: 0.5 with a scale of 0.5 plays at 0.25, and a later
    // setVolume() does not reach it.
    if (SoundId id = out.play(oneShot, _volume * std::max(volumeScale, 0.f), false, _pitch))
        _oneShots.push_back(id);
}

double AudioSource::clipLength() const {
    return clip.empty() ? 0 : AudioOutput::current().clipSeconds(clip);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::bindFields(engine::FieldBinder<AudioSource>& fields) {
    fields.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable);
}

}  // namespace engine
