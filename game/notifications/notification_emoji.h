#pragma once
// The emoji a notification's title and body may start or end with; member names are written
// in the notification list of the start scene.

#include "engine/enum_table/enum_table.h"

namespace game {

enum class NotificationEmoji : int {
    None = 0,
    Watermelon = 1,
    MagicWand = 2,
    Sun = 3,
    DroolingFace = 4,
    Candy = 5,
    Confettie = 6,
};

constexpr auto enumTable(NotificationEmoji) {
    using E = NotificationEmoji;
    return engine::makeEnumTable<NotificationEmoji>(
        "NotificationEmoji", {{"None", E::None},
                              {"Watermelon", E::Watermelon},
                              {"MagicWand", E::MagicWand},
                              {"Sun", E::Sun},
                              {"DroolingFace", E::DroolingFace},
                              {"Candy", E::Candy},
                              {"Confettie", E::Confettie}});
}

}  // namespace game
