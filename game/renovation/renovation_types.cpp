/*
 * Registers the two renovation components under their type names and ties each authored field to a
 * string key, so that data can describe them.
 */
#include "game/renovation/renovation_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/renovation/renovate_open_button.h"
#include "game/renovation/renovate_panel.h"

namespace game {

void registerRenovationComponents() {
    // The strings are the names used in data: a member can be renamed freely while its string
    // stays, but changing a string breaks the link to existing data. Runtime state such as the
    // resolved rooms and the cash row is not bound; onCreate derives it.
    engine::registerComponent<RenovatePanel>("RenovatePanel")
        .field("prevStr", &RenovatePanel::prevStr)
        .field("prevIcon", &RenovatePanel::prevIcon)
        .field("nextStr", &RenovatePanel::nextStr)
        .field("nextIcon", &RenovatePanel::nextIcon)
        .field("isComingSoon", &RenovatePanel::isComingSoon)
        .field("chestIcon", &RenovatePanel::chestIcon)
        .field("items", &RenovatePanel::items)
        .field("roomAr", &RenovatePanel::roomAr)
        .field("renovateCost", &RenovatePanel::renovateCost)
        .field("prevTitle", &RenovatePanel::prevTitle)
        .field("prevImage", &RenovatePanel::prevImage)
        .field("nextTitle", &RenovatePanel::nextTitle)
        .field("nextImage", &RenovatePanel::nextImage)
        .field("rewardLayout", &RenovatePanel::rewardLayout)
        .field("renovateButton", &RenovatePanel::renovateButton)
        .field("renovateRequirements", &RenovatePanel::renovateRequirements)
        .field("closeButton", &RenovatePanel::closeButton);
    // The subscription flags and the frame counter stay unbound and start from their defaults in
    // the class.
    engine::registerComponent<RenovateOpenButton>("RenovateOpenButton")
        .field("roomCondition", &RenovateOpenButton::roomCondition)
        .field("notificationDot", &RenovateOpenButton::notificationDot);
}

}  // namespace game
