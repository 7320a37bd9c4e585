#pragma once
// Buy-or-watch: while the price (_costAmount of _costType) is affordable the buy button shows
// and pays it; otherwise the video button shows and a watched video counts as paid. Both raise
// onBuySuccessful. A building block: nothing in the game listens to it yet.

#include "game/resources/resource_save_table.h"
#include "game/resources/resource_types.h"

#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RewardedBuyButton : public engine::Component {
public:
    engine::Event<> onBuySuccessful;
    engine::Handle<engine::Button> _buyButton;
    engine::Handle<engine::Text> _buyCostText;
    engine::Handle<engine::Image> _buyCostIcon;
    engine::Handle<engine::Button> _rewardedButton;
    engine::Handle<engine::Text> _rewardedCostText;
    engine::Handle<engine::Image> _rewardedCostIcon;
    ResourceSaveId _costType = ResourceSaveId::Cash;
    double _costAmount = 0;

    bool affordable() const;
    void Refresh();
    void TryBuy();
    void WatchAd();
    void SetCost(ResourceSaveId costType, double costAmount);

    void onCreate() override;
    void onDestroy() override;

private:
    ResourceSaveRow* saveRow = nullptr;
};

}  // namespace game
