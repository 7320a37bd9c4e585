#pragma once
// The kinds of tutorial stage a level places under its tutorial manager. Every delay is real
// time, unaffected by the game speed.
//
//   SellProductStage  each time the first room's sell button shows on a new product: the
//                     overlay, 0.5 s later the spotlight on it; ends at its press
//   AddWorkerStage    the room upgrade panel and the overlay, 2.5 s later the spotlight on the
//                     panel's Worker row; ends at its press, closing the panel
//   HireManagerStage  ends at once when the first room has a manager; else (with starter cards
//                     for a player without a candidate) the first room, 0.5 s later its
//                     manager button, then the assign panel's automate button
//   OpenChestStage    waits until Room3 is current and unlocked (looked at on every unlock and
//                     room change); then no room changes, 0.5 s later the spotlight on the
//                     chest; ends when the chest's panel closes (at once without a chest)
//   VisitNextRoom     the overlay, 0.5 s later the spotlight on the next-room button with room
//                     changes allowed; at its press shows the earn-money hint for 3 s

#include "engine/object/handle.h"
#include "game/tutorial/tutorial_stage.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Chest3D;
class SellSocketButtonManager;

class SellProductStage : public TutorialStage {
public:
    void StartStage() override;
    void TriggerNextStage() override;

private:
    void ShowSellUI();
    SellSocketButtonManager* firstRoomSales() const;

    engine::Handle<SellSocketButtonManager> _sales;
};

class AddWorkerStage : public TutorialStage {
public:
    void StartStage() override;
    void TriggerNextStage() override;
};

class HireManagerStage : public TutorialStage {
public:
    // Cards of the first room's first candidate handed to a player who has no manager for that
    // room yet, so a new player has someone to hire; 0 hands over nothing.
    int _starterCards = 0;

    void StartStage() override;

private:
    void ShowAutomate();
};

class OpenChestStage : public TutorialStage {
public:
    engine::Handle<Chest3D> _chest;  // the level's 3D chest

    void StartStage() override;
    void TriggerNextStage() override;

private:
    void TryShowChest();
    void CloseOverlay();
    void unsubscribeRooms();

    bool _roomsSubscribed = false;
    bool _chestSubscribed = false;
};

class VisitNextRoom : public TutorialStage {
public:
    engine::Handle<engine::Button> nextRoomButton;
    engine::Handle<engine::GameObject> earnMoneyText;  // the hint shown after the visit

    void StartStage() override;
    void TriggerNextStage() override;
};

}  // namespace game
