#pragma once
// The collection of managers: one card per manager, under "found" once its manager is
// unlocked and under "to be found" before, with the header "FOUND {0}/{1}". A card shows the
// tier background, portrait, "Level {0}", name and "{0}/{1}" cards towards the next level;
// its notification dot shows while the next level can be paid with cards and stars, and the
// open button counts the cards that show a dot. Key S adds a card to a random manager (a
// tester's shortcut).

#include "engine/assets/record_ref.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/routine/routine.h"
#include "engine/scene_files/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ids/manager_types.h"
#include "game/presentation/canvas_controller.h"
#include "game/rooms/room_so.h"

#include <vector>

namespace game {

class ManagerSO;

class ManagerCard : public engine::Component {
public:
    engine::Handle<engine::GameObject> _notificationDot;
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _levelText;
    engine::Handle<engine::Text> _managerName;
    engine::Handle<engine::Text> _requiredCardsText;
    engine::Handle<engine::Slider> _requiredCardsSlider;
    engine::Handle<engine::GameObject> _lockedState;
    engine::Handle<engine::GameObject> _unlockedState;
    engine::Handle<engine::Button> _button;

    ManagerSO* managerSO() const { return _managerSO; }

    // A click shows this card's manager in the upgrade panel.
    void onCreate() override;
    void onDestroy() override;
    void SetManagerSO(ManagerId id);
    void Refresh();
    // The dot shows while stars and cards pay the next level of an unlocked manager below its
    // maximum; every change of the dot moves the open button's count by one.
    void RefreshNotificationDot();
    bool DotShown() const;

private:
    void unsubscribe();

    ManagerSO* _managerSO = nullptr;  // records live for the run
};

class ManagersPanel : public CanvasController {
public:
    static ManagersPanel* Ins();

    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Text> _foundCardsText;
    engine::Handle<engine::GameObject> _foundCardsParent;
    engine::Handle<engine::GameObject> _toBeFoundCardsParent;
    engine::TemplateRef _managerCard_PRF;

    // One card per manager, in id order, then a refresh.
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void Open() override;
    // Cards move under found or to-be-found by their manager's unlock, then the header and
    // the layout are rebuilt.
    void Refresh();
    void DestroyChilds(engine::GameObject& parent);

    const std::vector<engine::Handle<ManagerCard>>& cards() const { return _cards; }

private:
    engine::Routine rebuildLayout();

    std::vector<engine::Handle<ManagerCard>> _cards;
    engine::Handle<engine::LayoutGroup> _verticalLayoutGroup;
    bool _enabledOnce = false;
};

class ManagersPanelOpenButton : public engine::Component {
public:
    static ManagersPanelOpenButton* Ins();

    engine::Handle<engine::GameObject> _notificationDot;
    int _notificationCount = 0;               // cards showing a dot
    engine::RecordRef<RoomSO> roomCondition;  // the button works once this room is unlocked

    // Shown and working when the room is unlocked; else invisible until it unlocks. A click
    // opens the managers panel.
    void onCreate() override;
    void onDestroy() override;
    void RefreshNotification();
    void UnlockButton();
    void AddNotification();
    void RemoveNotification();

private:
    RoomSO* conditionRoom() const;

    engine::Handle<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
