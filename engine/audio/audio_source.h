#pragma once
// A component that plays a clip through the current audio output: one main sound that
// play() restarts and stop() ends, plus any number of overlapping one-shots.
//
//   AudioSource& s = object.addComponent<AudioSource>();
//   s.clip = "sounds/coin.wav";
//   s.play();                          // or playOnEnable = true
//   s.playOneShot("sounds/pop.wav");   // does not cut the main sound
//
// Disabling or destroying the component stops everything it plays.

#include "engine/assets/field_binder.h"
#include "engine/audio/audio_output.h"
#include "engine/object/component.h"

#include <string>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AudioSource>& fields);
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    std::string clip;  // asset path, "sounds/coin.wav"
    bool loop = false;
    bool playOnEnable = false;

    float volume() const { return _volume; }
    // Also changes the main sound while it plays.
    void setVolume(float volume);
    float pitch() const { return _pitch; }
    void setPitch(float pitch);
    // Sets `loop`, also for the main sound while it plays.
    void setLoop(bool loop);

    void play();
    void stop();
    // True while the main sound plays.
    bool isPlaying() const;
    // Plays `clip` once at volume × volumeScale alongside anything else.
    void playOneShot(const std::string& clip, float volumeScale = 1);
    // Seconds of `clip`, 0 when it cannot be loaded.
    double clipLength() const;

    void onEnable() override;
    void onDisable() override;

private:
    float _volume = 1;
    float _pitch = 1;
    SoundId _sound = 0;
    std::vector<SoundId> _oneShots;
};

}  // namespace engine
