/*
 * Sells a fixed number of stars for diamonds. The component listens to the diamond resource event
 * from creation to destruction, and each event picks the button's picture again. The picture and
 * the purchase both ask CanAfford, so they apply the same test.
 */
#include "game/shop/star_pack.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "game/analytics/iap_events.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/rooms_ui/purchase_feedback.h"

namespace game {

void StarPack::onCreate() {
    ResourceManager::Ins()->AddResourceEvent(ResourceSaveId::Diamond, this, &StarPack::RefreshCanAfford);
    // Sets the first picture at once instead of waiting for a diamond event.
    RefreshCanAfford();
    if (engine::Button* button = _buyButton.get()) button->onClick.add(this, &StarPack::TryBuy);
    if (const ResourceSO* diamond = ResourceSO_Finder::GetResourceData(ResourceSaveId::Diamond))
        if (engine::Image* icon = _costIcon.get()) icon->sprite = diamond->icon.path;
    if (engine::Text* text = _costText.get()) text->setText(std::to_string(_costAmount));
    if (engine::Text* text = _starAmountText.get()) text->setText(engine::formatText("X{0}", _starAmount));
}

void StarPack::onDestroy() {
    ResourceManager::Ins()->RemoveResourceEvent(ResourceSaveId::Diamond, this, &StarPack::RefreshCanAfford);
}

bool StarPack::CanAfford() const {
    ResourceSaveRow* row = ResourceSaveTable::Ins()->Get(ResourceSaveId::Diamond);
    // Having exactly the cost is enough: 50 diamonds buy a pack that costs 50. A missing row
    // counts as not affordable, even at a cost of 0.
    return row && row->amount >= double(_costAmount);
}

void StarPack::RefreshCanAfford() {
    engine::Button* button = _buyButton.get();
    if (!button) return;
    if (auto* image = button->gameObject().getComponent<engine::Image>())
        image->sprite = CanAfford() ? _normalButtonImage : _grayoutButtonImage;
}

void StarPack::TryBuy() {
    // Greying out only swaps the sprite, so a click can still arrive without enough diamonds and
    // the balance is tested again here.
    if (!CanAfford()) {
        if (engine::Button* button = _buyButton.get()) SpawnFailText(button->gameObject(), "Not Enough");
        return;
    }
    ResourceManager& resources = *ResourceManager::Ins();
    // The price is paid as a negative earning: a cost of 50 adds -50.
    resources.AddEarn(ResourceSaveId::Diamond, -double(_costAmount), ResourceSource::IAP_Shop);
    resources.AddEarnUISpawn(ResourceSaveId::Star, _starAmount, engine::Vec2(transform().position()),
                             ResourceSource::IAP_Shop);
    IAP_Events::Ins()->IAP_StarPurchese(_starAmount);
}

}  // namespace game
