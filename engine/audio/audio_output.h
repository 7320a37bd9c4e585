#pragma once
// Where sounds play. Sounds are started by clip path and named by a SoundId that stays valid
// (and reads as not playing) after the sound ends, so holders never dangle. Clips are loaded
// on first use and cached by path; a clip that cannot be loaded is logged once.
//
// NullAudioOutput, for headless runs and tests, plays silently in time: update() moves its
// sounds on by the real seconds of each frame, so lengths and endings match a device's.
// SdlAudioOutput (engine/audio_sdl, window runs only) mixes on the audio device's thread.
//
// One output is current (AudioSource plays through it); without one installed a null output
// is. The installer keeps ownership and must uninstall (or destroy) it before it goes.

#include "engine/audio/audio_mixer.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PlayingSound {
    SoundId id;
    std::string clip;
    float volume;
    bool loop;
    double seconds;  // played so far
    double length;   // of the clip
};

class AudioOutput {
public:
    explicit AudioOutput(int rate) : _rate(rate) {}
    virtual ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    static AudioOutput& current();
    // Null restores the built-in null output.
    static void install(AudioOutput* output);

    // Starts a sound; 0 when the clip cannot be loaded.
    SoundId play(std::string_view clip, float volume = 1, bool loop = false, float pitch = 1);
    void stop(SoundId id);
    void stopAll();
    bool isPlaying(SoundId id) const;
    void setVolume(SoundId id, float volume);
    void setPitch(SoundId id, float pitch);
    void setLoop(SoundId id, bool loop);
    // The clip's length in seconds, 0 when it cannot be loaded.
    double clipSeconds(std::string_view clip);

    float masterVolume() const;
    void setMasterVolume(float volume);
    // A paused output keeps its sounds where they are (the window lost focus).
    bool paused() const;
    void setPaused(bool paused);

    // Once a frame with its real duration: drops sounds that ended and, for outputs without a
    // device, moves the others on.
    virtual void update(float realSeconds);

    std::vector<PlayingSound> playing() const;
    int rate() const { return _rate; }

protected:
    // Mixes the next `frames` frames (device outputs call this from their audio thread).
    void mix(float* out, size_t frames);
    void advance(double frames);

private:
    std::shared_ptr<const AudioClip> clip(std::string_view path);
    Voice* find(SoundId id);

    const int _rate;
    mutable std::mutex _mutex;  // guards the voices and settings against the audio thread
    std::vector<Voice> _voices;
    float _master = 1;
    bool _paused = false;
    SoundId _nextId = 1;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
};

class NullAudioOutput final : public AudioOutput {
public:
    NullAudioOutput() : AudioOutput(48000) {}
    void update(float realSeconds) override;
};

}  // namespace engine
