/*
 * Binds the overlay's component classes and their scene-set members to text names, through which
 * scene files refer to them. The names are matched as text, so changing one here means changing
 * the scenes that use it.
 */
#include "game/debug_overlay/debug_overlay_types.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/component_registry.h"
#include "game/debug_overlay/levels_panel.h"
#include "game/debug_overlay/settings_panel.h"
#include "game/debug_overlay/test_panel.h"

namespace game {

// Runtime state such as TestPanel's `_down` and `_canvasGroups` is left out, because the component
// sets it itself.
void registerDebugOverlayTypes() {
    engine::registerComponent<TestPanel>("TestPanel")
        .field("mainCanvas", &TestPanel::mainCanvas)
        .field("panelHolder", &TestPanel::panelHolder);
    engine::registerComponent<TestPanelButton>("TestPanelButton").field("panel", &TestPanelButton::panel);
    engine::registerComponent<LevelsPanel>("LevelsPanel")
        .field("levelButtonPref", &LevelsPanel::levelButtonPref)
        .field("levelButtonParent", &LevelsPanel::levelButtonParent);
    // Registering the amount lets each button add its own sum.
    engine::registerComponent<AddMoneyButton>("AddMoneyButton").field("amount", &AddMoneyButton::amount);
    engine::registerComponent<SettingsPanel>("SettingsPanel")
        .field("starterSceneIndex", &SettingsPanel::starterSceneIndex)
        .field("gameSpeedSlider", &SettingsPanel::gameSpeedSlider)
        .field("gameSpeedText", &SettingsPanel::gameSpeedText)
        .field("deleteAllDataButton", &SettingsPanel::deleteAllDataButton);
}

}  // namespace game
