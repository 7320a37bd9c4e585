#pragma once
// The overlay's settings: the game-speed slider (rounded to one decimal, half to even, shown
// as "Game Speed: {0}" and set as the time scale), buttons that add cash, and the button that
// deletes all data: the stored preferences, the save file with its backup and the tables in
// memory, then the start scene opens on a fresh game.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class SettingsPanel : public engine::Component {
public:
    int starterSceneIndex = 1;
    engine::Handle<engine::Slider> gameSpeedSlider;
    engine::Handle<engine::Text> gameSpeedText;
    engine::Handle<engine::Button> deleteAllDataButton;

    // One decimal, ties to the even digit: 1.25 -> 1.2, 1.75 -> 1.8.
    static double RoundGameSpeed(float value);
    // The speed as the text shows it: "1.2", "2" for a whole number.
    static std::string SpeedText(double speed);

    void SetGameSpeed();
    void DeleteAllData();
    void AddMoney(double amount);

    void onCreate() override;

private:
    engine::Vec2 iconStart() const;
};

// A button of the settings panel that adds `amount` cash through the panel above it.
class AddMoneyButton : public engine::Component {
public:
    double amount = 1000;

    void onCreate() override;

private:
    void clicked();
};

}  // namespace game
