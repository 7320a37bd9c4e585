#pragma once
// The clips and vibration patterns the game plays by id; member names are written in the
// audio and vibration records.

#include <string_view>

namespace game {

enum class AudioId : int {
    Background_Music1 = 0,
    Background_Music2 = 1,
    Cymbal_SFX = 2,
    GameOver_SFX = 3,
    Kick_SFX = 4,
};

constexpr std::string_view audioIdName(AudioId id) {
    switch (id) {
        case AudioId::Background_Music1:
            return "Background_Music1";
        case AudioId::Background_Music2:
            return "Background_Music2";
        case AudioId::Cymbal_SFX:
            return "Cymbal_SFX";
        case AudioId::GameOver_SFX:
            return "GameOver_SFX";
        case AudioId::Kick_SFX:
            return "Kick_SFX";
    }
    return "Unknown";
}

enum class VibrationId : int {
    BuySquare = 0,
    UI = 1,
    Collect = 2,
    Give = 3,
};

}  // namespace game
