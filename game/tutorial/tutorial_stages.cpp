/*
 * Leads the player through guided presses: a stage looks up what it needs, opens the click
 * overlay, waits for a real-time delay and then puts the spotlight on its target. Two stages first
 * wait for a game event, a product on sale or the right room. Singletons and buttons are looked up
 * again after the delay, and callbacks hold handles to the stage, since objects can go away in
 * between. Overrides of TriggerNextStage do their own closing steps before calling the base, which
 * tells the manager.
 */
#include "game/tutorial/tutorial_stages.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/manager_panels/manager_assign_button.h"
#include "game/manager_panels/manager_upgrade_panels.h"
#include "game/managers/manager_finders.h"
#include "game/managers/manager_so.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/rooms_ui/room_upgrade_panel.h"
#include "game/rooms_ui/room_upgrade_row.h"
#include "game/selling/sell_socket_button.h"
#include "game/selling/sell_socket_button_manager.h"
#include "game/shop/chest_3d.h"
#include "game/tutorial/click_tutorial.h"

namespace game {

namespace {
constexpr float kSpotlightDelay = 0.5f;
constexpr float kWorkerRowDelay = 2.5f;
constexpr float kEarnMoneySeconds = 3.f;
const engine::Vec2 kChestWindow{100, 100};

// Null when there is no rooms manager or its list is empty; the empty check has to come first,
// because front() on an empty list is undefined.
Room* firstRoom() {
    RoomsManager* rooms = RoomsManager::Ins();
    if (!rooms || rooms->rooms().empty()) return nullptr;
    return rooms->rooms().front().get();
}

// Accepts null, so callers can chain lookups that may fail and test the result once; a button that
// exists but is inactive or disabled counts as not shown.
bool isShown(const engine::Button* button) { return button && button->isActiveAndEnabled(); }
}  // namespace

// --- SellProductStage -------------------------------------------------------------------

SellSocketButtonManager* SellProductStage::firstRoomSales() const {
    Room* room = firstRoom();
    engine::World* world = engine::World::current();
    if (!room || !world) return nullptr;
    // Inactive objects are searched too, so the manager is found even while its object is switched
    // off.
    for (SellSocketButtonManager* sales : world->findObjectsOfType<SellSocketButtonManager>(engine::IncludeInactive::Yes))
        if (sales->room.get() == room) return sales;
    return nullptr;
}

void SellProductStage::StartStage() {
    // Has to come before any early exit: TriggerNextStage does nothing while the stage is not
    // running, so a failed lookup would otherwise leave the tutorial stuck here.
    beginStage();
    SellSocketButtonManager* sales = firstRoomSales();
    if (!sales) return endForMissing("the first room's sale point manager");
    _sales = sales;
    // Stays subscribed for the whole run, so ShowSellUI can run several times before a press ends
    // the stage.
    sales->onShowSellUI.add(this, &SellProductStage::ShowSellUI);
    // A button already waiting on a product counts as shown.
    SellSocketButton* current = sales->curButton.get();
    if (current && isShown(current->SellButton())) ShowSellUI();
}

void SellProductStage::ShowSellUI() {
    ClickTutorial* overlay = ClickTutorial::Ins();
    if (!overlay) return endForMissing("the tutorial overlay");
    overlay->Open();
    // The press callback can outlive this call by far, so it holds a handle, which gives null once
    // the stage is gone, instead of a bare this.
    engine::Handle<SellProductStage> self(this);
    afterRealSeconds(kSpotlightDelay, [self] {
        SellProductStage* stage = self.get();
        ClickTutorial* overlay = ClickTutorial::Ins();
        if (!stage || !stage->isRunning() || !overlay) return;
        SellSocketButtonManager* sales = stage->_sales.get();
        // Read again after the delay: the button that raised the event may have been replaced or
        // hidden in that half second.
        SellSocketButton* current = sales ? sales->curButton.get() : nullptr;
        engine::Button* button = current ? current->SellButton() : nullptr;
        // Sold meanwhile: the next product shows the button again.
        if (!isShown(button)) return overlay->EndTutorial();
        overlay->ClickOnButton(*button, 1, [self] {
            if (SellProductStage* s = self.get()) s->TriggerNextStage();
        });
    });
}

void SellProductStage::TriggerNextStage() {
    // Removed before the base call, so a later product cannot bring the overlay back for an ended
    // stage. The handle may be empty when StartStage found no manager.
    if (SellSocketButtonManager* sales = _sales.get()) sales->onShowSellUI.remove(this, &SellProductStage::ShowSellUI);
    TutorialStage::TriggerNextStage();
}

// --- AddWorkerStage ---------------------------------------------------------------------

void AddWorkerStage::StartStage() {
    beginStage();
    RoomUpgradePanel* panel = RoomUpgradePanel::Ins();
    ClickTutorial* overlay = ClickTutorial::Ins();
    // With both missing the message names the panel, since the choice tests the panel alone.
    if (!panel || !overlay) return endForMissing(panel ? "the tutorial overlay" : "the room upgrade panel");
    panel->Open();
    overlay->Open();
    engine::Handle<AddWorkerStage> self(this);
    afterRealSeconds(kWorkerRowDelay, [self] {
        AddWorkerStage* stage = self.get();
        RoomUpgradePanel* panel = RoomUpgradePanel::Ins();
        ClickTutorial* overlay = ClickTutorial::Ins();
        if (!stage || !stage->isRunning() || !overlay) return;
        // A missing panel, row or button all end up as a null button, so the one check below
        // covers them together with a hidden button.
        RoomUpgradeRow* row = panel ? panel->GetUpRowOfType(RoomUpgradeType::Worker) : nullptr;
        engine::Button* button = row ? row->upgradeButton() : nullptr;
        if (!isShown(button)) return stage->endForMissing("the upgrade panel's Worker button");
        overlay->ClickOnButton(*button, 1, [self] {
            if (AddWorkerStage* s = self.get()) s->TriggerNextStage();
        });
    });
}

void AddWorkerStage::TriggerNextStage() {
    // Also reached through endForMissing, so the panel does not stay open when the Worker button
    // cannot be found.
    if (RoomUpgradePanel* panel = RoomUpgradePanel::Ins()) panel->Close();
    TutorialStage::TriggerNextStage();
}

// --- HireManagerStage -------------------------------------------------------------------

void HireManagerStage::StartStage() {
    beginStage();
    Room* room = firstRoom();
    RoomSO* record = room ? room->roomSO() : nullptr;
    if (!record) return endForMissing("the first room");
    // This exit comes before the card gift, so a player who already hired a manager gets no cards.
    if (record->hiredManagerId() != ManagerId::None) return TriggerNextStage();
    // The gift needs a player without a hirable manager and goes to the first listed candidate
    // alone: with _starterCards at 5 and candidates A and B, A gets 5 and B none. If the finder
    // returns null, the stage goes on without a gift.
    if (_starterCards > 0 && !record->GetHirableManager() && !record->hirableManagersId.empty())
        if (ManagerSO* starter = ManagerSO_Finder::GetManagerSO(record->hirableManagersId.front()))
            starter->AddCards(_starterCards);
    ClickTutorial* overlay = ClickTutorial::Ins();
    if (!overlay) return endForMissing("the tutorial overlay");
    // Ins() is not null here, because firstRoom() gave a room, which it can do only through this
    // manager.
    RoomsManager::Ins()->SetCurRoom(0);
    overlay->Open();
    engine::Handle<HireManagerStage> self(this);
    afterRealSeconds(kSpotlightDelay, [self] {
        HireManagerStage* stage = self.get();
        ClickTutorial* overlay = ClickTutorial::Ins();
        Room* room = firstRoom();
        if (!stage || !stage->isRunning() || !overlay) return;
        ManagerAssignButton* managerButton = room ? room->managerAssignButton() : nullptr;
        engine::Button* button = managerButton ? managerButton->getComponent<engine::Button>() : nullptr;
        if (!isShown(button)) return stage->endForMissing("the first room's manager button");
        overlay->ClickOnButton(*button, 1, [self] {
            if (HireManagerStage* s = self.get()) s->ShowAutomate();
        });
    });
}

// Runs from the press on the manager button and expects the assign panel to be open by then; a
// closed panel leaves automate null and ends the stage as missing.
void HireManagerStage::ShowAutomate() {
    if (!isRunning()) return;
    ManagerAssignPanel* panel = ManagerAssignPanel::Ins();
    ClickTutorial* overlay = ClickTutorial::Ins();
    engine::Button* automate = panel && panel->isOpen ? panel->automateButton() : nullptr;
    if (!overlay || !isShown(automate)) return endForMissing("the assign panel's automate button");
    engine::Handle<HireManagerStage> self(this);
    overlay->ClickOnButton(*automate, 1, [self] {
        if (HireManagerStage* s = self.get()) s->TriggerNextStage();
    });
}

// --- OpenChestStage ---------------------------------------------------------------------

void OpenChestStage::StartStage() {
    beginStage();
    Chest3D* chest = _chest.get();
    // A chest opened before (it removes itself) leaves nothing to show.
    if (!chest || chest->isClaimed()) return TriggerNextStage();
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        // Both events are needed because either condition can be met last: Room3 may be unlocked
        // while it is current, or be entered after it was unlocked.
        rooms->onRoomUnlock.add(this, &OpenChestStage::TryShowChest);
        rooms->onRoomChange.add(this, &OpenChestStage::TryShowChest);
        _roomsSubscribed = true;
    }
    // Room3 may already be current and unlocked, in which case no event would come to start the
    // step.
    TryShowChest();
}

void OpenChestStage::TryShowChest() {
    RoomsManager* rooms = RoomsManager::Ins();
    Room* room = rooms ? rooms->curRoom() : nullptr;
    RoomSO* record = room ? room->roomSO() : nullptr;
    Chest3D* chest = _chest.get();
    if (!isRunning() || !chest || !record || record->roomId != RoomId::Room3 || !record->IsUnlocked()) {
        // Swiping stays allowed during the wait, since the player has to be able to reach Room3.
        canSwipeRoom = true;
        return;
    }
    ClickTutorial* overlay = ClickTutorial::Ins();
    if (!overlay) return endForMissing("the tutorial overlay");
    canSwipeRoom = false;
    // The wait is over; without this a later room event would run the method again and subscribe
    // to the chest a second time.
    unsubscribeRooms();
    chest->onClaim.add(this, &OpenChestStage::CloseOverlay);
    // A claim closes just the overlay; the stage itself lasts until the chest's panel closes.
    chest->onChestPanelClose.add(this, &OpenChestStage::TriggerNextStage);
    _chestSubscribed = true;
    overlay->Open();
    engine::Handle<OpenChestStage> self(this);
    afterRealSeconds(kSpotlightDelay, [self] {
        OpenChestStage* stage = self.get();
        Chest3D* chest = stage ? stage->_chest.get() : nullptr;
        ClickTutorial* overlay = ClickTutorial::Ins();
        // A chest claimed within the delay has already closed the overlay through CloseOverlay, so
        // the spotlight must not be put up after it.
        if (!stage || !stage->isRunning() || !chest || !overlay || chest->isClaimed()) return;
        // The centre object is optional; without it the spotlight goes to the chest's own
        // position.
        engine::GameObject* centre = chest->chestCenter.get();
        overlay->ClickAtPos((centre ? centre->transform() : chest->transform()).position(), kChestWindow);
    });
}

void OpenChestStage::CloseOverlay() {
    if (Chest3D* chest = _chest.get()) chest->onClaim.remove(this, &OpenChestStage::CloseOverlay);
    if (ClickTutorial* overlay = ClickTutorial::Ins()) overlay->EndTutorial();
}

void OpenChestStage::unsubscribeRooms() {
    if (!_roomsSubscribed) return;
    _roomsSubscribed = false;
    if (RoomsManager* rooms = RoomsManager::Ins()) {
        rooms->onRoomUnlock.remove(this, &OpenChestStage::TryShowChest);
        rooms->onRoomChange.remove(this, &OpenChestStage::TryShowChest);
    }
}

void OpenChestStage::TriggerNextStage() {
    // The stage can end in any phase, and the two flags tell what there is to undo. For a chest
    // claimed before the start both are false, so no subscription is touched.
    unsubscribeRooms();
    if (Chest3D* chest = _chest.get(); chest && _chestSubscribed) {
        chest->onClaim.remove(this, &OpenChestStage::CloseOverlay);
        chest->onChestPanelClose.remove(this, &OpenChestStage::TriggerNextStage);
    }
    _chestSubscribed = false;
    TutorialStage::TriggerNextStage();
}

// --- VisitNextRoom ----------------------------------------------------------------------

void VisitNextRoom::StartStage() {
    beginStage();
    ClickTutorial* overlay = ClickTutorial::Ins();
    if (!overlay) return endForMissing("the tutorial overlay");
    overlay->Open();
    engine::Handle<VisitNextRoom> self(this);
    afterRealSeconds(kSpotlightDelay, [self] {
        VisitNextRoom* stage = self.get();
        ClickTutorial* overlay = ClickTutorial::Ins();
        if (!stage || !stage->isRunning() || !overlay) return;
        engine::Button* button = stage->nextRoomButton.get();
        if (!isShown(button)) return stage->endForMissing("the next-room button");
        overlay->ClickOnButton(*button, 1, [self] {
            if (VisitNextRoom* s = self.get()) s->TriggerNextStage();
        });
        // Reached once the spotlight is up, so a stage set to block swiping keeps the player in
        // the room until then.
        stage->canSwipeRoom = true;
    });
}

void VisitNextRoom::TriggerNextStage() {
    // The base has the same guard, but it comes too late for the hint, which a second call would
    // show again.
    if (!isRunning()) return;
    if (engine::GameObject* hint = earnMoneyText.get()) {
        hint->setActive(true);
        engine::Handle<engine::GameObject> held(hint);
        // Unlike the spotlight steps this one does not test isRunning(): the base call below has
        // ended the run long before the three seconds are over.
        afterRealSeconds(kEarnMoneySeconds, [held] {  // "HideEarnMoney"
            if (engine::GameObject* h = held.get()) h->setActive(false);
        });
    }
    TutorialStage::TriggerNextStage();
}

}  // namespace game
