#pragma once
// Short vibrations. An emphasis is one tap of the given strength (amplitude 0..1) and
// sharpness (frequency 0..1); the global switch (the player's vibration setting) silences
// every emphasis while off.
//
// NullHaptics does nothing; RecordingHaptics keeps what was played, for tests; the desktop's
// DesktopHaptics (desktop_haptics.h) writes a log line or rumbles a gamepad.

#include <vector>

namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;

    void playEmphasis(float amplitude, float frequency);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

protected:
    // Called for each emphasis while the switch is on, with both values clamped to 0..1.
    virtual void emphasis(float amplitude, float frequency) = 0;

private:
    bool _enabled = true;
};

class NullHaptics final : public Haptics {
protected:
    void emphasis(float, float) override {}
};

class RecordingHaptics final : public Haptics {
public:
    struct Played {
        float amplitude;
        float frequency;
    };
    std::vector<Played> played;

protected:
    void emphasis(float amplitude, float frequency) override { played.push_back({amplitude, frequency}); }
};

}  // namespace engine
