#pragma once
// The renovation panel: the current and the next level, the rewards, and the renovate button,
// shown once every room of `roomAr` is at its maximum and pressable while the saved cash is
// at least `renovateCost` (checked at creation and at each opening). Renovating reports the
// progression event, grants the rewards through the chest opening screen, then raises the
// saved renovation count, releases every manager and goes through the fader to the next
// level, where cash is set to 0.

#include "engine/assets/asset_file_path.h"
#include "engine/assets/record_ref.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/canvas_controller.h"
#include "game/resources/resource_save_table.h"
#include "game/rooms/room_so.h"
#include "game/shop_records/iap_chest_so.h"

#include <string>
#include <vector>

namespace game {

class RenovatePanel : public CanvasController {
public:
    std::string prevStr;
    engine::SpritePath prevIcon;
    std::string nextStr;
    engine::SpritePath nextIcon;
    bool isComingSoon = false;
    engine::SpritePath chestIcon;
    std::vector<ChestItemData> items;
    std::vector<engine::RecordRef<RoomSO>> roomAr;
    float renovateCost = 0;
    engine::Handle<engine::Text> prevTitle;
    engine::Handle<engine::Image> prevImage;
    engine::Handle<engine::Text> nextTitle;
    engine::Handle<engine::Image> nextImage;
    engine::Handle<engine::GameObject> rewardLayout;
    engine::Handle<engine::Button> renovateButton;
    engine::Handle<engine::GameObject> renovateRequirements;
    engine::Handle<engine::Button> closeButton;

    // The panel of the loaded scenes, or null.
    static RenovatePanel* Ins();

    void Open() override;
    void RefreshRenovateState();
    void BTN_Renovate();
    // Opens the level of the saved renovation count, then sets cash to 0.
    static void OpenNewLevel();
    // Authored as coming soon, or the build list has no scene for the next level: renovating
    // then would only reopen this level without cash.
    bool IsComingSoon() const;
    // Every room of roomAr at its maximum level (false when the list names none).
    bool AllRoomsAtMax() const;
    // The records roomAr names, resolved at creation; a level built in code sets them itself.
    void SetRooms(std::vector<RoomSO*> rooms) { _rooms = std::move(rooms); }

    void onCreate() override;

private:
    void onRewardsShown();
    static void startRoomsAfresh();

    engine::Handle<engine::Text> _renovateCostText;
    ResourceSaveRow* _resourceRow = nullptr;
    std::vector<RoomSO*> _rooms;
};

}  // namespace game
