/*
 * Connects the room interface's component classes to the names and fields that scene and template
 * files use. Each registration pairs a component name with member pointers, so a value stored
 * under a field name lands in the matching public member. Only members meant to be set from files
 * are listed; state that a component finds or builds while running stays out.
 */
#include "game/rooms_ui/room_ui_types.h"

#include "engine/component_registry/handle_codec.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_ui/next_room_available_pop_up.h"
#include "game/rooms_ui/room_button.h"
#include "game/rooms_ui/room_buttons_manager.h"
#include "game/rooms_ui/room_cant_unlock_button.h"
#include "game/rooms_ui/room_unlock_button.h"
#include "game/rooms_ui/room_upgrade_button.h"
#include "game/rooms_ui/room_upgrade_panel.h"
#include "game/rooms_ui/room_upgrade_row.h"

namespace game {

// The strings are the contract with saved files, the member pointers only with the code. A member
// can be renamed freely if its string stays, while a changed string no longer matches files that
// already use it.
void registerRoomUiTypes() {
    using P = RoomUpgradePanel;
    using R = RoomUpgradeRow;
    engine::registerComponent<RoomButton>("RoomButton")
        .field("_background", &RoomButton::_background)
        .field("_roomIcon", &RoomButton::_roomIcon)
        .field("_lock", &RoomButton::_lock)
        .field("_roomNameText", &RoomButton::_roomNameText)
        .field("_selectColor", &RoomButton::_selectColor)
        .field("_unselectColor", &RoomButton::_unselectColor);
    // The button template and three backgrounds, for the first, middle and last button, are set on
    // the manager rather than on each button.
    engine::registerComponent<RoomButtonsManager>("RoomButtonsManager")
        .field("_roomButton_PRF", &RoomButtonsManager::_roomButton_PRF)
        .field("_firstButtonBackground", &RoomButtonsManager::_firstButtonBackground)
        .field("_middleButtonBackground", &RoomButtonsManager::_middleButtonBackground)
        .field("_lastButtonBackground", &RoomButtonsManager::_lastButtonBackground);
    // _button and _canvasGroup are absent because onFirstFrame looks them up on the component's
    // own object.
    engine::registerComponent<RoomUnlockButton>("RoomUnlockButton")
        .field("_costIcon", &RoomUnlockButton::_costIcon)
        .field("_costText", &RoomUnlockButton::_costText);
    // No fields to fill, but the name must still be known for files to attach the component.
    engine::registerComponent<RoomCantUnlockButton>("RoomCantUnlockButton");
    // Only the arrows are wired from files, since they are other objects' buttons; the component's
    // own Button is found in onFirstFrame.
    engine::registerComponent<RoomUpgradeButton>("RoomUpgradeButton")
        .field("_prevRoomArrow", &RoomUpgradeButton::_prevRoomArrow)
        .field("_nextRoomArrow", &RoomUpgradeButton::_nextRoomArrow);
    // Most entries are handles to objects in the panel, but the two button backgrounds are sprite
    // paths and _upgradeRow_PRF is a template that SpawnUpgradeRows copies.
    engine::registerComponent<P>("RoomUpgradePanel")
        .field("_roomTitleTxt", &P::_roomTitleTxt)
        .field("_productionPlatformIcon", &P::_productionPlatformIcon)
        .field("_productionPlatformTitleText", &P::_productionPlatformTitleText)
        .field("_roomLevelText", &P::_roomLevelText)
        .field("_levelBarFill", &P::_levelBarFill)
        .field("_productionDurText", &P::_productionDurText)
        .field("_productPriceText", &P::_productPriceText)
        .field("_productPriceIcon", &P::_productPriceIcon)
        .field("_maxLevText", &P::_maxLevText)
        .field("_roomRewardedUpgradeButton", &P::_roomRewardedUpgradeButton)
        .field("_roomUpgradeButton", &P::_roomUpgradeButton)
        .field("_affordableButtonBackground", &P::_affordableButtonBackground)
        .field("_unaffordableButtonBackground", &P::_unaffordableButtonBackground)
        .field("_roomUpgradeCostText", &P::_roomUpgradeCostText)
        .field("_roomUpgradeCostIcon", &P::_roomUpgradeCostIcon)
        .field("_upgradeRowsParent", &P::_upgradeRowsParent)
        .field("_upgradeRow_PRF", &P::_upgradeRow_PRF)
        .field("_closeButton", &P::_closeButton);
    // The backgrounds here are the row's own and independent of the panel's fields of the same
    // name. The upgrade shown is not a field, as SetUpgradeData binds it at run time.
    engine::registerComponent<R>("RoomUpgradeRow")
        .field("_icon", &R::_icon)
        .field("_titleText", &R::_titleText)
        .field("_descriptionText", &R::_descriptionText)
        .field("_affordableButtonBackground", &R::_affordableButtonBackground)
        .field("_unaffordableButtonBackground", &R::_unaffordableButtonBackground)
        .field("_upgradeButton", &R::_upgradeButton)
        .field("_upgradeCostIcon", &R::_upgradeCostIcon)
        .field("_upgradeCostText", &R::_upgradeCostText)
        .field("_maxLevelText", &R::_maxLevelText);
    engine::registerComponent<NextRoomAvailablePopUp>("NextRoomAvailablePopUp");
}

}  // namespace game
