#pragma once
// The panel of one shop chest: its title, icon, price and content (each entry's icon with
// "x{lowest amount}"). Buying a free chest asks for a rewarded video (refused while locked,
// "Chest Will Be Available After The Timer Ends"); a paid chest takes its price ("Not
// Enough" without it). A bought chest is drawn and opened on the chest opening screen.

#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/canvas_controller.h"
#include "game/shop/iap_chest.h"

#include <string>
#include <string_view>

namespace game {



inline constexpr std::string_view kChestLocked = "Chest Will Be Available After The Timer Ends";
inline constexpr std::string_view kChestRewardedFailed = "Something Went Wrong\nTry Again Later";

class IAP_ChestPanel : public CanvasController {
public:
    std::string _normalButtonImage;
    std::string _grayoutButtonImage;
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Button> _buyButton;
    engine::Handle<engine::Image> _chestIcon;
    engine::Handle<engine::Image> _costIcon;
    engine::Handle<engine::Text> _costAmountText;
    engine::Handle<engine::Text> _titleText;
    engine::TemplateRef _chestResource_PRF;
    engine::Handle<engine::GameObject> _resourcesParent;
    engine::Handle<engine::GameObject> _timerParent;
    engine::Handle<engine::Text> _timerText;

    static IAP_ChestPanel* Ins();

    void ShowChest(IAP_Chest& chest);
    void Refresh();
    void TryBuy();
    void ClaimChest();
    void Close() override;

    IAP_Chest* curChest() const { return _curChest.get(); }

    void onCreate() override;
    void onUpdate() override;

private:
    void failText(std::string_view text);

    engine::Handle<IAP_Chest> _curChest;
};

}  // namespace game
