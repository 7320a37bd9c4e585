/*
 * Works the manager screens by invoking their own buttons and reading the game's state back
 * afterwards. Each frame update() deals with the card key first; the rest runs at most once per
 * second of game time. An open panel comes before anything new: the managers panel is waited on or
 * closed, and workOpenPanel() handles the others. The current room's manager button is pressed
 * once no panel needs attention. Hires and upgrades are counted from the state after a press, not
 * from the press itself.
 */
#include "manager_bot.h"

#include "engine/ui/button.h"
#include "game/manager_panels/manager_assign_button.h"
#include "game/manager_panels/manager_upgrade_panels.h"
#include "game/manager_panels/managers_panel.h"
#include "game/managers/manager_so.h"
#include "game/resources/resource_manager.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/rooms_manager.h"

using namespace game;

namespace {
constexpr double kManagerDecisionSeconds = 1.0;
constexpr double kCardKeySeconds = 20.0;
constexpr engine::Key kCardKey = engine::Key('s');
constexpr double kLookSeconds = 3.0;

// True means the click handlers ran, not that the game granted what the button offers; callers
// that need that compare state afterwards.
bool press(const engine::Handle<engine::Button>& handle) {
    engine::Button* button = handle.get();
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable()) return false;
    button->onClick.invoke();
    return true;
}

// What the next level costs is held: cards and stars, or the diamond price.
bool starsPay(ManagerSO& m) {
    const ManagerUpgradeData* cur = m.curUpData();
    return cur && !m.IsMax() && m.cardAmount() >= cur->cardCost &&
           ResourceManager::Ins().GetAmount(ResourceSaveId::Star) >= cur->starCost;
}
bool diamondsPay(ManagerSO& m) {
    // A price of zero or less counts as no offer. Without that test a price of 0 would pass the
    // balance check even with 0 diamonds.
    const int price = m.GetCurGemUpCost();
    return !m.IsMax() && price > 0 && ResourceManager::Ins().GetAmount(ResourceSaveId::Diamond) >= price;
}

// Buys one level in `panel` if it pays; true when it did.
bool upgradeIn(ManagerDisplayPanel& panel) {
    ManagerSO* m = panel.managerSO();
    if (!m) return false;
    // The level before and after decides the result, so a press that was refused or bought nothing
    // returns false and the caller goes on to close the panel. Stars are preferred: diamonds are
    // considered only when the star cost cannot be met.
    const int before = m->curLevel();
    if (starsPay(*m))
        press(panel._starUpgradeButton);
    else if (diamondsPay(*m))
        press(panel._gemUpgradeButton);
    return m->curLevel() > before;
}
}  // namespace

void ManagerBot::update(const engine::Time& time) {
    // The release is queued one update after the press, so the two never share a frame. This
    // stands ahead of the decision timer, which would otherwise keep the key down for up to a
    // second.
    if (_keyHeld) {
        _input.queueKey(kCardKey, false);
        _keyHeld = false;
    } else if (time.time >= _nextCardKey && ManagersPanel::Ins()) {
        _nextCardKey = time.time + kCardKeySeconds;
        _input.queueKey(kCardKey, true);
        _keyHeld = true;
        _newCard = true;
        ++_stats.cardKeys;
    }
    if (time.time < _nextDecision) return;
    _nextDecision = time.time + kManagerDecisionSeconds;
    if (ManagersPanel* collection = ManagersPanel::Ins()) {
        if (collection->isOpen) {
            // The time starts at -1, so a managers panel that the bot did not open itself is
            // closed at the next decision. A close that fails is tried again a second later.
            if (time.time >= _closePanelAt) press(collection->_closeButton);
            return;
        }
        ManagersPanelOpenButton* open = ManagersPanelOpenButton::Ins();
        auto* tap = open ? open->getComponent<engine::Button>() : nullptr;
        if (_newCard && tap && !workOpenPanel()) {
            // Cleared only when the panel is about to be opened, so a card that comes while
            // another panel is up still gets its look later.
            _newCard = false;
            tap->onClick.invoke();
            _closePanelAt = time.time + kLookSeconds;
            return;
        }
    }
    if (workOpenPanel()) return;

    RoomsManager* rooms = RoomsManager::Ins();
    Room* room = rooms ? rooms->curRoom() : nullptr;
    RoomSO* record = room ? room->roomSO() : nullptr;
    auto* button = room ? room->managerAssignButton() : nullptr;
    if (!record || !button) return;
    ManagerSO* hired = record->hiredManagerSO();
    // A hired manager is worth a look only when a level is payable; a free room when a card is held.
    const bool worthIt =
        hired ? (starsPay(*hired) || diamondsPay(*hired)) : record->GetHirableManager() != nullptr;
    // Without this the bot would keep opening a panel it can do nothing in, only to close it at
    // the next decision.
    if (!worthIt) return;
    if (auto* tap = button->getComponent<engine::Button>()) tap->onClick.invoke();
}

bool ManagerBot::workOpenPanel() {
    if (ManagerAssignPanel* assign = ManagerAssignPanel::Ins(); assign && assign->isOpen) {
        // Manager and room are taken before the press, so the hire is checked against what the
        // panel showed at that moment.
        ManagerSO* m = assign->managerSO();
        RoomSO* room = assign->roomSO();
        if (press(assign->_automateButton)) {
            if (room && m && room->hiredManagerId() == m->id) ++_stats.hires;
            return true;
        }
        if (upgradeIn(*assign)) {
            ++_stats.upgrades;
            return true;
        }
        // Returns true whether or not the close button could be pressed: the panel was open, so
        // this decision is spent on it.
        press(assign->_closeButton);
        return true;
    }
    if (ManagerUpgradePanel* upgrade = ManagerUpgradePanel::Ins(); upgrade && upgrade->isOpen) {
        if (upgradeIn(*upgrade)) {
            ++_stats.upgrades;
            return true;
        }
        press(upgrade->_closeButton);
        return true;
    }
    if (ManagerNotFoundPanel* none = ManagerNotFoundPanel::Ins(); none && none->isOpen) {
        none->Close();
        return true;
    }
    return false;
}
