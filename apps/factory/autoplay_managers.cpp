/*
 * Collects manager cards and works the manager panels. The cards behaviour presses the card key,
 * opens the managers panel for a look and taps the manager button over a room; the panels
 * behaviour then acts inside whichever panel shows, and closes it. A call makes at most one
 * successful tap, so a run such as upgrade, upgrade, close is spread over several calls.
 */
#include "autoplay_managers.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/manager_panels/manager_assign_button.h"
#include "game/manager_panels/manager_upgrade_panels.h"
#include "game/manager_panels/managers_panel.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/room.h"

namespace {
constexpr double kCardKeySeconds = 20;
constexpr engine::Key kCardKey = engine::Key('s');
constexpr double kCollectionLookSeconds = 3;
constexpr double kRoomButtonSeconds = 60;

// Whether a cost is held is read from the label's colour, not from a balance. The colour must
// match exactly, and a missing or hidden label counts as not held.
bool shownAs(const engine::Handle<engine::Text>& text, const engine::Color& color) {
    return text && text->gameObject().activeInHierarchy() && text->color() == color;
}

// One level bought in `panel` when its costs show as held; true when a button was tapped.
bool upgradeIn(AutoplayFinger& finger, game::ManagerDisplayPanel& panel) {
    // The star upgrade needs both its cards and its stars, the diamond upgrade just its own cost.
    // Stars are tried first, so diamonds go only when the star upgrade could not be tapped.
    if (panel._starUpgradeButton && shownAs(panel._cardCostText, game::kCostEnough) &&
        shownAs(panel._starCostText, game::kCostEnough) && finger.tap(*panel._starUpgradeButton, "manager star upgrade"))
        return true;
    return panel._gemUpgradeButton && shownAs(panel._gemCostText, game::kCostEnough) &&
           finger.tap(*panel._gemUpgradeButton, "manager diamond upgrade");
}

bool tapClose(AutoplayFinger& finger, const engine::Handle<engine::Button>& close, const char* kind) {
    return close && finger.tap(*close, kind);
}
}  // namespace

bool AutoplayManagerPanels::act(AutoplayFinger& finger) {
    if (auto* assign = finger.openPanel<game::ManagerAssignPanel>()) {
        if (assign->_automateButton && finger.tap(*assign->_automateButton, "automate")) return true;
        return upgradeIn(finger, *assign) || tapClose(finger, assign->_closeButton, "manager panel close");
    }
    if (auto* upgrade = finger.openPanel<game::ManagerUpgradePanel>())
        return upgradeIn(finger, *upgrade) || tapClose(finger, upgrade->_closeButton, "manager panel close");
    if (auto* none = finger.openPanel<game::ManagerNotFoundPanel>())
        for (engine::Button* button : finger.findAll<engine::Button>())
            if (button->gameObject().getComponentInParent<game::ManagerNotFoundPanel>() == none)
                return finger.tap(*button, "manager panel close");
    if (auto* collection = finger.openPanel<game::ManagersPanel>()) {
        // -1 means no look is running. A panel first seen at 100 s may be closed from 103 s on;
        // until then the calls return false.
        if (_closeCollectionAt < 0) _closeCollectionAt = finger.now + kCollectionLookSeconds;
        if (finger.now < _closeCollectionAt) return false;
        _closeCollectionAt = -1;
        return tapClose(finger, collection->_closeButton, "managers panel close");
    }
    return false;
}

bool AutoplayManagerCards::act(AutoplayFinger& finger) {
    auto* open = finger.find<game::ManagersPanelOpenButton>();
    engine::Button* openButton = open ? open->getComponent<engine::Button>() : nullptr;
    if (finger.now >= _nextCardKey && openButton && finger.tapPoint(*openButton)) {
        // The timer moves on before the key is pressed, so a press that fails waits the full 20 s
        // too.
        _nextCardKey = finger.now + kCardKeySeconds;
        if (!finger.key(kCardKey, "card key")) return false;
        ++_cardsSeen;
        _collectionLook = true;
        return true;
    }
    if (_collectionLook && openButton && finger.tap(*openButton, "managers panel")) {
        _collectionLook = false;
        return true;
    }
    for (game::ManagerAssignButton* button : finger.findAll<game::ManagerAssignButton>()) {
        game::Room* room = button->targetRoom();
        engine::Button* tap = button->getComponent<engine::Button>();
        if (!room || !tap || !finger.tapPoint(*tap)) continue;
        const std::string name = room->gameObject().name();
        // A room met for the first time has 0 in both maps, so its button is due at once. With 3
        // cards counted and 2 noted for the room, the button is due again without the 60 s wait.
        const bool newCard = _cardsAtLook[name] != _cardsSeen;
        if (!newCard && finger.now < _nextLook[name]) continue;
        if (!finger.tap(*tap, "manager button")) return false;
        _nextLook[name] = finger.now + kRoomButtonSeconds;
        _cardsAtLook[name] = _cardsSeen;
        return true;
    }
    return false;
}
