#pragma once
// Reports the player's use of screens. Survives scene loads.

#include "engine/object/component.h"

#include <string>

namespace game {

class UI_Events : public engine::Component {
public:
    // The one in the loaded scenes, else a new object "UI_Events".
    static UI_Events* Ins();

    // "UI_" + the progression events' version text.
    std::string firstColumn() const;

    // The room upgrade panel was opened from its button; nothing is sent for it.
    void UpgradeRoomOpened() {}

    void onCreate() override;
};

}  // namespace game
