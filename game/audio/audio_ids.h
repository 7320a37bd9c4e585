#pragma once
// The clips and vibration patterns the game plays by id; member names are written in the
// audio and vibration records.

#include "engine/enum_table/enum_table.h"

namespace game {

enum class AudioId : int {
    Background_Music1 = 0,
    Background_Music2 = 1,
    Cymbal_SFX = 2,
    GameOver_SFX = 3,
    Kick_SFX = 4,
};

constexpr auto enumTable(AudioId) {
    using A = AudioId;
    return engine::makeEnumTable<AudioId>("AudioId", {{"Background_Music1", A::Background_Music1},
                                                      {"Background_Music2", A::Background_Music2},
                                                      {"Cymbal_SFX", A::Cymbal_SFX},
                                                      {"GameOver_SFX", A::GameOver_SFX},
                                                      {"Kick_SFX", A::Kick_SFX}});
}

enum class VibrationId : int {
    BuySquare = 0,
    UI = 1,
    Collect = 2,
    Give = 3,
};

constexpr auto enumTable(VibrationId) {
    using V = VibrationId;
    return engine::makeEnumTable<VibrationId>(
        "VibrationId", {{"BuySquare", V::BuySquare}, {"UI", V::UI}, {"Collect", V::Collect}, {"Give", V::Give}});
}

}  // namespace game
