#pragma once
// The chest opening screen. ShowChestItems grants every item at once (so leaving during the
// presentation loses nothing), plays the opening animation, then shows the items one per tap
// at scale 1.5, then all of them at scale 1 with "Tap To Continue"; the next tap closes the
// screen and runs the end action.

#include "engine/object/handle.h"
#include "engine/render/particle_burst.h"
#include "engine/scene_files/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/canvas_controller.h"
#include "game/shop/chest_open_anim.h"
#include "game/shop_records/iap_chest_so.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class IAP_ChestItem;

class IAP_ChestOpenPanel : public CanvasController {
public:
    static constexpr float kItemScale = 1.5f;
    static constexpr float kAllItemsScale = 1.f;
    static constexpr float kItemGrowSeconds = 0.3f;

    engine::Handle<engine::GameObject> _title;
    engine::Handle<engine::Image> _chestIcon;
    engine::Handle<engine::Text> _nextText;
    engine::Handle<engine::GameObject> _chestItemsParent;
    engine::TemplateRef _chestItem_PRF;
    engine::Handle<engine::ParticleBurst> _chestOpenParticle;

    // The screen of the loaded scenes, or null.
    static IAP_ChestOpenPanel* Ins();

    void ShowChestItems(const std::string& chestIcon, std::vector<ChestItemData> items,
                        std::function<void()> onEnd = {});
    void ShowNextItem();

    // What is on show, for tests and the bot.
    int curItemIndex() const { return _curItemIndex; }
    bool isAnimSeqEnded() const { return _isAnimSeqEnded; }
    std::vector<IAP_ChestItem*> shownItems() const;

    void onCreate() override;
    void onUpdate() override;

private:
    void clearItems();
    void showItem(const ChestItemData& item, float scale);
    void onAnimComplete();

    engine::Handle<ChestOpenAnim> _anim;
    std::vector<ChestItemData> _items;
    int _curItemIndex = 0;
    bool _isAnimSeqEnded = false;
    std::function<void()> _onEnd;
};

}  // namespace game
