/*
 * Ties the names of seven component types and their fields to the C++ classes and members behind
 * them. Each registerComponent call returns a binder, and chained field calls add one name and
 * member pointer at a time. The assign and upgrade panels share a base class, so their common
 * fields go through one helper before each adds its own. Members that hold run-time state, such as
 * the current manager, the list of cards or the notification count, are not bound here.
 */
#include "game/manager_panels/manager_panel_types.h"

#include "engine/assets/record_ref.h"
#include "engine/component_registry/component_registry.h"
#include "engine/component_registry/handle_codec.h"
#include "game/manager_panels/manager_assign_button.h"
#include "game/manager_panels/manager_upgrade_panels.h"
#include "game/manager_panels/managers_panel.h"

namespace game {
namespace {

// Works on the binder of a derived panel while naming members of ManagerDisplayPanel, so T has to
// derive from that class. The base has a pure virtual Refresh and cannot be created itself, which
// is why its fields are bound once per concrete panel. A widget added to the base needs one line
// here to reach both panels.
template <class T>
engine::FieldBinder<T> displayFields(engine::FieldBinder<T> binder) {
    using P = ManagerDisplayPanel;
    // The compiler checks the member pointer but not the text beside it, so renaming a member
    // leaves the bound name as it was.
    return binder.field("_closeButton", &P::_closeButton)
        .field("_cardBackground", &P::_cardBackground)
        .field("_managerIcon", &P::_managerIcon)
        .field("_levelText", &P::_levelText)
        .field("_managerNameText", &P::_managerNameText)
        .field("_managerDescriptionText", &P::_managerDescriptionText)
        .field("_curProfitText", &P::_curProfitText)
        .field("_nextProfitText", &P::_nextProfitText)
        .field("_affordableButtonBackground", &P::_affordableButtonBackground)
        .field("_unaffordableButtonBackground", &P::_unaffordableButtonBackground)
        .field("_upgradeButtonsParent", &P::_upgradeButtonsParent)
        .field("_starUpgradeButton", &P::_starUpgradeButton)
        .field("_cardCostText", &P::_cardCostText)
        .field("_starCostIcon", &P::_starCostIcon)
        .field("_starCostText", &P::_starCostText)
        .field("_gemUpgradeButton", &P::_gemUpgradeButton)
        .field("_gemCostIcon", &P::_gemCostIcon)
        .field("_gemCostText", &P::_gemCostText);
}

}  // namespace

void registerManagerPanelTypes() {
    engine::registerComponent<ManagerAssignButton>("ManagerAssignButton")
        .field("_background", &ManagerAssignButton::_background)
        .field("_icon", &ManagerAssignButton::_icon)
        .field("_fill", &ManagerAssignButton::_fill)
        .field("managerFont", &ManagerAssignButton::managerFont);
    engine::registerComponent<ManagerAssignButtonManager>("ManagerAssignButtonManager")
        .field("managerAssignButton_PRF", &ManagerAssignButtonManager::managerAssignButton_PRF);
    // displayFields hands back the same kind of binder it was given, still typed for
    // ManagerAssignPanel, so the panel's own fields can follow in the same chain.
    displayFields(engine::registerComponent<ManagerAssignPanel>("ManagerAssignPanel"))
        .field("_tierRequirementText", &ManagerAssignPanel::_tierRequirementText)
        .field("_tierRequirementCheckmark", &ManagerAssignPanel::_tierRequirementCheckmark)
        .field("_levelRequirementText", &ManagerAssignPanel::_levelRequirementText)
        .field("_levelRequirementCheckmark", &ManagerAssignPanel::_levelRequirementCheckmark)
        .field("_automateButton", &ManagerAssignPanel::_automateButton);
    displayFields(engine::registerComponent<ManagerUpgradePanel>("ManagerUpgradePanel"))
        .field("_profitArrow", &ManagerUpgradePanel::_profitArrow)
        .field("_maxText", &ManagerUpgradePanel::_maxText);
    // Has no fields to bind, because the panel looks up its button among its children in onCreate.
    engine::registerComponent<ManagerNotFoundPanel>("ManagerNotFoundPanel");
    // Binds its own _closeButton rather than using displayFields, since ManagersPanel derives from
    // CanvasController and not from ManagerDisplayPanel.
    engine::registerComponent<ManagersPanel>("ManagersPanel")
        .field("_closeButton", &ManagersPanel::_closeButton)
        .field("_foundCardsText", &ManagersPanel::_foundCardsText)
        .field("_foundCardsParent", &ManagersPanel::_foundCardsParent)
        .field("_toBeFoundCardsParent", &ManagersPanel::_toBeFoundCardsParent)
        .field("_managerCard_PRF", &ManagersPanel::_managerCard_PRF);
    engine::registerComponent<ManagerCard>("ManagerCard")
        .field("_notificationDot", &ManagerCard::_notificationDot)
        .field("_background", &ManagerCard::_background)
        .field("_icon", &ManagerCard::_icon)
        .field("_levelText", &ManagerCard::_levelText)
        .field("_managerName", &ManagerCard::_managerName)
        .field("_requiredCardsText", &ManagerCard::_requiredCardsText)
        .field("_requiredCardsSlider", &ManagerCard::_requiredCardsSlider)
        .field("_lockedState", &ManagerCard::_lockedState)
        .field("_unlockedState", &ManagerCard::_unlockedState)
        .field("_button", &ManagerCard::_button);
    // A roomCondition left empty counts as no condition, and the open button then unlocks in
    // onCreate.
    engine::registerComponent<ManagersPanelOpenButton>("ManagersPanelOpenButton")
        .field("_notificationDot", &ManagersPanelOpenButton::_notificationDot)
        .field("roomCondition", &ManagersPanelOpenButton::roomCondition);
}

}  // namespace game
