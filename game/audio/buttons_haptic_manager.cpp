/*
 * Ties button clicks to the UI vibration. onCreate subscribes the listed buttons, Register passes
 * later ones to the manager, and each click goes through PlayHaptic to the VibrationManager, if
 * there is one.
 */
#include "game/audio/buttons_haptic_manager.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/audio/vibration_manager.h"

namespace game {

ButtonsHapticManagerr* ButtonsHapticManagerr::Ins() {
    return engine::sceneInstance<ButtonsHapticManagerr>();
}

void ButtonsHapticManagerr::Register(engine::Button& button) {
    if (ButtonsHapticManagerr* manager = Ins()) manager->OnButtonAdded(button);
}

void ButtonsHapticManagerr::onCreate() {
    for (const auto& button : buttons)
        if (button) button->onClick.add(this, &ButtonsHapticManagerr::PlayHaptic);
}

void ButtonsHapticManagerr::PlayHaptic() {
    engine::log::info("Play Haptics");
    if (VibrationManager* vibration = VibrationManager::Ins()) vibration->PlayVibration(VibrationId::UI);
}

void ButtonsHapticManagerr::OnButtonAdded(engine::Button& newButton) {
    // Removing first leaves one subscription however often the same button is added, so a click
    // vibrates once.
    newButton.onClick.remove(this, &ButtonsHapticManagerr::PlayHaptic);
    newButton.onClick.add(this, &ButtonsHapticManagerr::PlayHaptic);
}

void ButtonsHapticManagerr::SetHaptics() {
    // Only rebuilds the list; subscribing is left to onCreate, so it has no effect on clicks after
    // that.
    buttons.clear();
    for (engine::Button* button : gameObject().getComponentsInChildren<engine::Button>(engine::IncludeInactive::Yes))
        buttons.emplace_back(button);
}

}  // namespace game
