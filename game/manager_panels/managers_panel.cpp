/*
 * Builds the collection of manager cards and keeps the cards, the header and the open button's
 * notification dot in step with the managers. ManagersPanel creates the cards in onCreate, and its
 * Refresh sorts them under two parents, redraws them and restarts the layout routine. Between
 * refreshes a card follows its manager through upgrade, card and star events. When a card's dot
 * changes, it reports this to ManagersPanelOpenButton, whose count decides its own dot. The open
 * button stays invisible until its room unlocks, and a click on it opens the panel.
 */
#include "game/manager_panels/managers_panel.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/manager_panels/manager_upgrade_panels.h"
#include "game/managers/manager_finders.h"
#include "game/managers/manager_so.h"
#include "game/managers/manager_tier_so.h"
#include "game/core/run_random.h"
#include "game/resources/resource_manager.h"
#include "game/rooms_scene/room_so_finder.h"

#include <algorithm>

namespace game {
namespace {

constexpr engine::Key kAddCardKey = engine::Key('s');

// Every manager id but None, in ascending order.
std::vector<ManagerId> allManagerIds() {
    std::vector<ManagerId> ids;
    for (const auto& m : ManagerSO_Finder::allSOs())
        if (m && m->id != ManagerId::None) ids.push_back(m->id);
    // unique drops only neighbouring duplicates, so the sort has to come first: 3, 1, 3 becomes 1,
    // 3, 3 and then 1, 3. The result also fixes the order in which the cards are created.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------

void ManagerCard::onCreate() {
    if (engine::Button* button = _button.get())
        button->onClick.add(this, [this] {
            // The manager is read when the click happens, so the handler can be added before
            // SetManagerSO has run and also follows a later change of manager.
            if (!_managerSO) return;
            if (ManagerUpgradePanel* panel = ManagerUpgradePanel::Ins()) panel->ShowManager(*_managerSO);
        });
}

void ManagerCard::onDestroy() {
    unsubscribe();
}

// The counterpart of the subscriptions in SetManagerSO. A null manager means none were made, as
// they are added only after a successful lookup.
void ManagerCard::unsubscribe() {
    if (!_managerSO) return;
    _managerSO->onUpgrade.remove(this, &ManagerCard::Refresh);
    _managerSO->onCardAmountChange.remove(this, &ManagerCard::RefreshNotificationDot);
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Star, this,
                                               &ManagerCard::RefreshNotificationDot);
}

void ManagerCard::SetManagerSO(ManagerId id) {
    // Has to run before _managerSO is replaced, because unsubscribe uses the old pointer to find
    // the events to leave. Calling this again with another id therefore does not leave the card
    // listening to two managers.
    unsubscribe();
    _managerSO = ManagerSO_Finder::GetManagerSO(id);
    if (!_managerSO) return;
    _managerSO->onUpgrade.add(this, &ManagerCard::Refresh);
    _managerSO->onCardAmountChange.add(this, &ManagerCard::RefreshNotificationDot);
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Star, this, &ManagerCard::RefreshNotificationDot);
    // Brings only the dot up to date. The remaining widgets are filled when the panel calls
    // Refresh on the card.
    RefreshNotificationDot();
}

void ManagerCard::Refresh() {
    ManagerSO* m = _managerSO;
    if (!m) return;
    if (const ManagerTierSO* tier = m->tierSO())
        if (engine::Image* bg = _background.get(); bg && !tier->background.path.empty())
            bg->sprite = tier->background.path;
    if (engine::Image* icon = _icon.get(); icon && !m->icon.path.empty()) icon->sprite = m->icon.path;
    if (engine::Text* level = _levelText.get())
        level->setText(engine::formatText("Level {0}", m->curLevel()));
    if (engine::Text* nameText = _managerName.get()) nameText->setText(m->managerName);
    const ManagerUpgradeData* cur = m->curUpData();
    // Without data for the current level the need counts as 0, which the slider below treats as
    // full.
    const int needed = cur ? cur->cardCost : 0;
    if (engine::Text* cards = _requiredCardsText.get())
        cards->setText(engine::formatText("{0}/{1}", m->cardAmount(), needed));
    if (engine::Slider* slider = _requiredCardsSlider.get()) {
        slider->gameObject().setActive(!m->IsMax());
        // 3 of 10 cards give 0.3, and 12 of 10 are capped at 1. Testing for a need above 0 also
        // keeps the division from running with a zero divisor.
        slider->setValue(needed > 0 ? std::min(1.f, float(m->cardAmount()) / float(needed)) : 1.f);
    }
    const bool unlocked = m->isUnlocked();
    if (engine::GameObject* locked = _lockedState.get()) locked->setActive(!unlocked);
    if (engine::GameObject* open = _unlockedState.get()) open->setActive(unlocked);
    // A locked manager's card cannot be pressed, so the upgrade panel is not reached from it.
    if (engine::Button* button = _button.get()) button->setInteractable(unlocked);
    RefreshNotificationDot();
}

bool ManagerCard::DotShown() const {
    const engine::GameObject* dot = _notificationDot.get();
    return dot && dot->activeSelf();
}

// The dot's active flag doubles as the record of whether this card has been counted, so other code
// should not switch the dot directly.
void ManagerCard::RefreshNotificationDot() {
    ManagerSO* m = _managerSO;
    engine::GameObject* dot = _notificationDot.get();
    if (!m || !dot) return;
    const ManagerUpgradeData* cur = m->curUpData();
    const bool can = cur && m->isUnlocked() && !m->IsMax() &&
                     ResourceManager::Ins()->GetAmount(ResourceSaveId::Star) >= cur->starCost &&
                     m->cardAmount() >= cur->cardCost;
    // Stops repeated events from counting a card twice. If three star events arrive while the
    // upgrade stays affordable, only the first one that turns the dot on adds to the count.
    if (can == dot->activeSelf()) return;
    if (ManagersPanelOpenButton* open = ManagersPanelOpenButton::Ins()) {
        if (can)
            open->AddNotification();
        else
            open->RemoveNotification();
    }
    dot->setActive(can);
}

// ---- Panel ---------------------------------------------------------------------------------

ManagersPanel* ManagersPanel::Ins() {
    return engine::sceneInstance<ManagersPanel>();
}

void ManagersPanel::onCreate() {
    CanvasController::onCreate();
    if (engine::Button* close = _closeButton.get()) close->onClick.add(this, [this] { Close(); });
    _verticalLayoutGroup =
        gameObject().getComponentInChildren<engine::LayoutGroup>(engine::IncludeInactive::Yes);
    engine::GameObject* found = _foundCardsParent.get();
    engine::GameObject* toBeFound = _toBeFoundCardsParent.get();
    // Clears both parents before any card is made. Leftover children under the found parent would
    // otherwise be included in the header's number.
    if (found) DestroyChilds(*found);
    if (toBeFound) DestroyChilds(*toBeFound);
    const engine::GameObject* prf = _managerCard_PRF.get();
    // Only the template and the to-be-found parent are required, because new cards are created
    // there. Without a found parent, Refresh leaves the cards of unlocked managers where they are.
    if (!prf || !toBeFound) {
        engine::log::error("ManagersPanel needs a card template and its card parents", name());
        return;
    }
    for (ManagerId id : allManagerIds()) {
        engine::GameObject& made = world().instantiate(*prf, toBeFound);
        auto* card = made.getComponent<ManagerCard>();
        // The remaining ids would use the same template and fail the same way, so the stray copy
        // is destroyed and the loop is given up.
        if (!card) {
            engine::log::error("The manager card template has no ManagerCard", name());
            world().destroy(made);
            return;
        }
        card->SetManagerSO(id);
        _cards.emplace_back(*card);
    }
    Refresh();
}

// Cards do not listen for a manager being unlocked, so the panel sorts them again each time it
// opens.
void ManagersPanel::Open() {
    Refresh();
    CanvasController::Open();
}

void ManagersPanel::Refresh() {
    engine::GameObject* found = _foundCardsParent.get();
    engine::GameObject* toBeFound = _toBeFoundCardsParent.get();
    int total = 0;
    for (const auto& handle : _cards) {
        ManagerCard* card = handle.get();
        if (!card) continue;
        ++total;
        ManagerSO* m = card->managerSO();
        engine::GameObject* parent = m && m->isUnlocked() ? found : toBeFound;
        // Moves a card only when its parent really changes. The world position is not kept, which
        // leaves the placing to the new parent's layout.
        if (parent && card->gameObject().parent() != parent)
            card->gameObject().setParent(parent, engine::KeepWorldPosition::No);
        card->Refresh();
    }
    // Read after the loop, since the found number is simply the child count of that parent once
    // the cards have moved. With 12 live cards and 5 of them there, the header reads "FOUND 5/12".
    if (engine::Text* header = _foundCardsText.get())
        header->setText(engine::formatText("FOUND {0}/{1}", found ? int(found->childCount()) : 0, total));
    // Until it is enabled, onEnable starts the layout steps.
    if (!_enabledOnce) return;
    // Ends a rebuild still in progress before starting another, so two routines do not switch the
    // same layout group on and off in turn.
    stopAllRoutines();
    startRoutine(rebuildLayout());
}

void ManagersPanel::onEnable() {
    CanvasController::onEnable();
    _enabledOnce = true;
    startRoutine(rebuildLayout());
}

engine::Routine ManagersPanel::rebuildLayout() {
    // Five steps a frame apart, so the layout settles after the cards moved.
    for (int step = 0; step < 5; ++step) {
        // Steps 0, 2 and 4 enable the group and steps 1 and 3 disable it, so the sequence ends
        // with the layout on. The handle is resolved anew at each step because frames pass in
        // between.
        if (engine::LayoutGroup* layout = _verticalLayoutGroup.get()) layout->setEnabled(step % 2 == 0);
        // No wait follows the last step, so the five steps span four frame changes.
        if (step < 4) co_await engine::nextFrame();
    }
}

void ManagersPanel::DestroyChilds(engine::GameObject& parent) {
    while (parent.childCount() > 0) {
        engine::GameObject& child = parent.child(parent.childCount() - 1);
        // Detaching the child is what lowers childCount, so the loop ends whether or not destroy
        // removes the object at once.
        child.setParent(nullptr);
        world().destroy(child);
    }
}

void ManagersPanel::onUpdate() {
    engine::Input* input = engine::Input::current();
    // The check for an empty list also guards the draw below, which would otherwise be asked for a
    // range from 0 to -1.
    if (!input || !input->keyDown(kAddCardKey) || _cards.empty()) return;
    const int pick = RandomInt(0, int(_cards.size()) - 1);
    if (ManagerCard* card = _cards[size_t(pick)].get())
        if (ManagerSO* m = card->managerSO()) {
            m->AddCards(1);
            Refresh();
        }
}

// ---- Open button ---------------------------------------------------------------------------

ManagersPanelOpenButton* ManagersPanelOpenButton::Ins() {
    return engine::sceneInstance<ManagersPanelOpenButton>();
}

// Returns null for an empty path, which onCreate treats like a room that is already unlocked.
RoomSO* ManagersPanelOpenButton::conditionRoom() const {
    return roomCondition.path().empty() ? nullptr : RoomSO_Finder::GetRoomSO(roomCondition);
}

void ManagersPanelOpenButton::onCreate() {
    // Fetched first because UnlockButton, which may be called a few lines below, works through
    // this handle.
    _canvasGroup = getComponent<engine::CanvasGroup>();
    RoomSO* room = conditionRoom();
    if (!room || room->IsUnlocked()) {
        UnlockButton();
    } else {
        // Hides the button through its canvas group and leaves the object itself active. Switching
        // off raycasts as well as interaction lets clicks pass through the invisible area.
        if (engine::CanvasGroup* group = _canvasGroup.get()) {
            group->setAlpha(0);
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        room->onUnlock.add(this, &ManagersPanelOpenButton::UnlockButton);
    }
    if (auto* button = getComponent<engine::Button>())
        button->onClick.add(this, [] {
            if (ManagersPanel* panel = ManagersPanel::Ins()) panel->Open();
        });
    // Applies the current count to the dot, including anything cards have already reported by this
    // point.
    RefreshNotification();
}

void ManagersPanelOpenButton::onDestroy() {
    if (RoomSO* room = conditionRoom()) room->onUnlock.remove(this, &ManagersPanelOpenButton::UnlockButton);
}

void ManagersPanelOpenButton::RefreshNotification() {
    if (engine::GameObject* dot = _notificationDot.get()) dot->setActive(_notificationCount > 0);
}

void ManagersPanelOpenButton::UnlockButton() {
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        group->setAlpha(1);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

// With two cards showing a dot the count is 2; when one clears, it drops to 1 and the button's dot
// stays on.
void ManagersPanelOpenButton::AddNotification() {
    ++_notificationCount;
    RefreshNotification();
}

// Nothing here holds the count at 0 or above. It relies on a matching AddNotification, which
// ManagerCard provides by reporting only real changes of its dot.
void ManagersPanelOpenButton::RemoveNotification() {
    --_notificationCount;
    RefreshNotification();
}

}  // namespace game
