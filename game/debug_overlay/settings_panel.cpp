/*
 * Connects the settings controls to the running game: the slider drives the world's time scale,
 * the cash buttons go through the panel to the resource manager, and the delete button wipes
 * stored data and reopens the start scene. Handlers are attached on creation, and controls that
 * are not set are skipped.
 */
#include "game/debug_overlay/settings_panel.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/core/save_table_manager.h"
#include "game/core/stored_preferences.h"
#include "game/debug_overlay/levels_panel.h"
#include "game/resources/resource_manager.h"

#include <cmath>
#include <cstdio>

namespace game {

double SettingsPanel::RoundGameSpeed(float value) {
    // nearbyint rounds ties to even in the default rounding mode.
    return std::nearbyint(double(value) * 10.0) / 10.0;
}

std::string SettingsPanel::SpeedText(double speed) {
    char text[32];
    // The test for a whole number relies on the speed being rounded already; 1.96 passed in
    // directly would show as "2.0".
    if (speed == std::floor(speed))
        std::snprintf(text, sizeof text, "%.0f", speed);
    else
        std::snprintf(text, sizeof text, "%.1f", speed);
    return text;
}

void SettingsPanel::onCreate() {
    if (gameSpeedSlider) gameSpeedSlider->onValueChanged.add(this, [this](float) { SetGameSpeed(); });
    if (deleteAllDataButton) deleteAllDataButton->onClick.add(this, &SettingsPanel::DeleteAllData);
    // Applies the slider's starting value, since no change event has come yet.
    SetGameSpeed();
}

void SettingsPanel::SetGameSpeed() {
    if (!gameSpeedSlider) return;
    // The rounded speed feeds both the label and the time scale, so they agree: 1.25 shows "1.2"
    // and runs at 1.2. Values up to 0.05 may round to 0, which stops scaled time.
    double speed = RoundGameSpeed(gameSpeedSlider->value());
    if (gameSpeedText) gameSpeedText->setText(engine::formatText("Game Speed: {0}", SpeedText(speed)));
    world().time().timeScale = float(speed);
}

void SettingsPanel::DeleteAllData() {
    engine::Preferences& prefs = StoredPreferences::Ins();
    // Saved at once, so the removal does not wait for the program to end.
    prefs.deleteAll();
    prefs.save();
    // The stored preferences alone would leave the progress in the save file, and the tables
    // in memory would write it back at the next flush.
    if (!SaveTableManager::Ins().DropAllData())
        engine::log::error("Delete all data: the save file could not be deleted");
    // Comes last, so the start scene opens after the old data is dropped. LoadScene also stops the
    // tweens and closes the overlay.
    LevelsPanel::LoadScene(starterSceneIndex);
}

engine::Vec2 SettingsPanel::iconStart() const {
    if (auto* rect = gameObject().getComponent<engine::RectTransform>())
        if (auto at = rect->screenPosition()) return *at;
    // Used when the panel has no rect or no screen position; on a 1920 by 1080 screen this is
    // (960, 540).
    return {float(engine::Screen::width()) / 2, float(engine::Screen::height()) / 2};
}

void SettingsPanel::AddMoney(double amount) {
    ResourceManager::Ins().AddEarnUISpawn(ResourceSaveId::Cash, amount, iconStart(), ResourceSource::Undifined);
}

void AddMoneyButton::onCreate() {
    if (auto* button = gameObject().getComponent<engine::Button>()) button->onClick.add(this, &AddMoneyButton::clicked);
}

void AddMoneyButton::clicked() {
    // The panel is looked up at each click, inactive parents included, so the button needs no
    // stored reference.
    if (auto* panel = gameObject().getComponentInParent<SettingsPanel>(engine::IncludeInactive::Yes))
        panel->AddMoney(amount);
}

}  // namespace game
