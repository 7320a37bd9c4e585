/*
 * Keeps a list of voices and a cache of loaded clips, and either produces sound through mix or
 * only lets time pass through advance. Voices, master volume and the pause state are shared under
 * _mutex, while the clip cache is used outside it. Finished voices stay in the list until update
 * erases them.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>

namespace engine {
namespace {
AudioOutput* gCurrent = nullptr;
}  // namespace

AudioOutput::~AudioOutput() {
    // An output that install has already replaced leaves the newer one in place when it is
    // destroyed.
    if (gCurrent == this) gCurrent = nullptr;
}

AudioOutput& AudioOutput::current() {
    static NullAudioOutput fallback;
    return gCurrent ? *gCurrent : fallback;
}

void AudioOutput::install(AudioOutput* output) {
    gCurrent = output;
}

std::shared_ptr<const AudioClip> AudioOutput::clip(std::string_view path) {
    auto it = _clips.find(path);
    // A failed load is stored as null too, so a missing file is tried and warned about once per
    // output.
    if (it == _clips.end()) it = _clips.emplace(std::string(path), loadClip(path, _rate)).first;
    return it->second;
}

// Callers hold _mutex and use the result before releasing it, since changes to _voices can move or
// erase the voice.
Voice* AudioOutput::find(SoundId id) {
    for (Voice& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

SoundId AudioOutput::play(std::string_view path, float volume, bool loop, float pitch) {
    // Fetched before locking, so a slow file read doesn't hold up mix, which needs the same mutex.
    std::shared_ptr<const AudioClip> c = clip(path);
    if (!c) return 0;
    std::lock_guard lock(_mutex);
    SoundId id = _nextId++;
    _voices.push_back({id, std::move(c), 0, std::max(volume, 0.f), std::max(pitch, 0.f), loop, false});
    return id;
}

void AudioOutput::stop(SoundId id) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [id](const Voice& v) { return v.id == id; });
}

void AudioOutput::stopAll() {
    std::lock_guard lock(_mutex);
    _voices.clear();
}

bool AudioOutput::isPlaying(SoundId id) const {
    std::lock_guard lock(_mutex);
    for (const Voice& v : _voices)
        if (v.id == id) return !v.finished;
    return false;
}

void AudioOutput::setVolume(SoundId id, float volume) {
    std::lock_guard lock(_mutex);
    if (Voice* v = find(id)) v->volume = std::max(volume, 0.f);
}

void AudioOutput::setPitch(SoundId id, float pitch) {
    std::lock_guard lock(_mutex);
    if (Voice* v = find(id)) v->pitch = std::max(pitch, 0.f);
}

void AudioOutput::setLoop(SoundId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* v = find(id)) v->loop = loop;
}

double AudioOutput::clipSeconds(std::string_view path) {
    std::shared_ptr<const AudioClip> c = clip(path);
    return c ? c->seconds() : 0;
}

float AudioOutput::masterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

void AudioOutput::setMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::clamp(volume, 0.f, 1.f);
}

bool AudioOutput::paused() const {
    std::lock_guard lock(_mutex);
    return _paused;
}

void AudioOutput::setPaused(bool paused) {
    std::lock_guard lock(_mutex);
    _paused = paused;
}

void AudioOutput::update(float) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
}

std::vector<PlayingSound> AudioOutput::playing() const {
    std::lock_guard lock(_mutex);
    std::vector<PlayingSound> out;
    for (const Voice& v : _voices)
        if (!v.finished)
            out.push_back(
                {v.id, v.clip->path, v.volume, v.loop, v.position / v.clip->rate, v.clip->seconds()});
    return out;
}

void AudioOutput::mix(float* out, size_t frames) {
    std::lock_guard lock(_mutex);
    // Voice positions stay put while paused, so playback later goes on from the same frame.
    if (_paused) {
        std::fill(out, out + frames * 2, 0.f);
        return;
    }
    mixVoices(_voices, out, frames, _master);
}

void AudioOutput::advance(double frames) {
    std::lock_guard lock(_mutex);
    if (!_paused) advanceVoices(_voices, frames);
}

void NullAudioOutput::update(float realSeconds) {
    // Half a second at a rate of 48000 moves voices on by 24000 frames. This runs before the base
    // update so that voices ending now are erased in the same call, and advance has released the
    // mutex by then.
    advance(double(std::max(realSeconds, 0.f)) * rate());
    AudioOutput::update(realSeconds);
}

}  // namespace engine
