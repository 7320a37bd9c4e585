/*
 * Binds the toggle, the settings menu and its open button by string name to their C++ types and
 * members. Both the toggle and the menu chain one field call per bound member.
 */
#include "game/settings/settings_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/settings/on_off_toggle.h"
#include "game/settings/settings_menu.h"

namespace game {

// Each string stands apart from its member pointer: renaming a C++ member breaks the pointer at
// compile time, while nothing here checks that the string still matches.
void registerSettingsTypes() {
    engine::registerComponent<OnOffToggle>("OnOffToggle")
        .field("_onBackgroundColor", &OnOffToggle::_onBackgroundColor)
        .field("_offBackgroundColor", &OnOffToggle::_offBackgroundColor)
        .field("_toggleBackground", &OnOffToggle::_toggleBackground)
        .field("_onPos", &OnOffToggle::_onPos)
        .field("_offPos", &OnOffToggle::_offPos)
        .field("_toggleHandle", &OnOffToggle::_toggleHandle)
        .field("_isOn", &OnOffToggle::_isOn);
    engine::registerComponent<SettingsMenu>("SettingsMenu")
        .field("_closeButton", &SettingsMenu::_closeButton)
        .field("_vibrationToggle", &SettingsMenu::_vibrationToggle)
        .field("_soundEffectsToggle", &SettingsMenu::_soundEffectsToggle)
        .field("_musicToggle", &SettingsMenu::_musicToggle)
        .field("_musicSource", &SettingsMenu::_musicSource);
    engine::registerComponent<SettingsOpenButton>("SettingsOpenButton");
}

}  // namespace game
