#pragma once
// The upgrade panel of the current room: its level, a bar towards the level that opens the
// next production platform, the production time, the sell price, the level-up price with a
// rewarded alternative, and one row per room upgrade, rebuilt at every opening. While open it
// refreshes itself from the cash, the room's level-up and its Tools upgrade; the level-up
// button stays pressable without the money and answers with "Not Enough Money".

#include "engine/assets/asset_file_path.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "game/presentation/canvas_controller.h"
#include "game/ids/room_types.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class RoomSO;
class RoomUpgrade;
class RoomUpgradeRow;

class RoomUpgradePanel : public CanvasController {
public:
    // The panel of the loaded scenes, found on first use; null when there is none.
    static RoomUpgradePanel* Ins();

    engine::Handle<engine::Text> _roomTitleTxt;
    engine::Handle<engine::Image> _productionPlatformIcon;
    engine::Handle<engine::Text> _productionPlatformTitleText;
    engine::Handle<engine::Text> _roomLevelText;
    engine::Handle<engine::Slider> _levelBarFill;
    engine::Handle<engine::Text> _productionDurText;
    engine::Handle<engine::Text> _productPriceText;
    engine::Handle<engine::Image> _productPriceIcon;
    engine::Handle<engine::GameObject> _maxLevText;
    engine::Handle<engine::Button> _roomRewardedUpgradeButton;
    engine::Handle<engine::Button> _roomUpgradeButton;
    engine::SpritePath _affordableButtonBackground;
    engine::SpritePath _unaffordableButtonBackground;
    engine::Handle<engine::Text> _roomUpgradeCostText;
    engine::Handle<engine::Image> _roomUpgradeCostIcon;
    engine::Handle<engine::GameObject> _upgradeRowsParent;
    engine::TemplateRef _upgradeRow_PRF;
    engine::Handle<engine::Button> _closeButton;

    void Open() override;
    void Close() override;
    void SetCurRoom();
    void Refresh(bool withAnim);
    void RefreshWithAnim() { Refresh(true); }
    void RefreshCanAfford();
    void TryShowRewarded();
    void Upgrade();
    void SpawnUpgradeRows();
    void DestroyCurUpgradeRow();
    // The first row under the panel whose upgrade has `type`, or null.
    RoomUpgradeRow* GetUpRowOfType(RoomUpgradeType type) const;

    void onCreate() override;
    void onDestroy() override;

private:
    void subscribe(RoomSO& record);
    void unsubscribe();

    // What Open subscribed to, left again at Close even if the current room changed meanwhile.
    RoomSO* _subscribedRecord = nullptr;
    RoomUpgrade* _subscribedTools = nullptr;
    bool _subscribedCash = false;
};

}  // namespace game
