/*
 * Carries an offer from its button to its saved record and back. The first frame wires the button
 * and, for an offer already taken, repeats the once-only grant. A press runs both grants and then
 * writes the record that the next launch reads. Subclasses supply the two grants; the diamond pack
 * here fills in only the repeatable one.
 */
#include "game/shop/iap_shop_obj.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "game/resources/resource_manager.h"

#include <memory>

namespace game {

IAP_ShopSaveRow& IAP_ShopObj::saveRow() {
    return _saveRow.get(_offerId, [&] { return std::make_unique<IAP_ShopSaveRow>(_offerId); });
}

bool IAP_ShopObj::isPurchased() {
    return saveRow().isPurchased;
}

void IAP_ShopObj::setIsPurchased(bool value) {
    saveRow().isPurchased = value;
    IAP_ShopSaveTable::Ins()->Alert();
}

void IAP_ShopObj::onFirstFrame() {
    if (engine::Button* button = gameObject().getComponentInChildren<engine::Button>(engine::IncludeInactive::Yes)) {
        _button = button;
        button->onClick.add(this, &IAP_ShopObj::TakeOffer);
    }
    // Only the once-only grant is repeated; running the other too would hand out a pack's contents
    // again at every launch.
    if (isPurchased()) ClaimNonConsumablePurchase();
}

void IAP_ShopObj::TakeOffer() {
    ClaimNonConsumablePurchase();
    ClaimConsumablePurchase(true);
    setIsPurchased(true);
}

void IAP_ShopObj::ShowPurchased() {
    if (engine::Button* button = _button.get()) button->setInteractable(false);
    if (engine::Text* text = _priceText.get()) text->setText("Purchased");
}

void GemShopObj::onCreate() {
    if (engine::Text* text = _amountText.get()) text->setText(engine::formatText("X{0}", _gemAmount));
}

void GemShopObj::ClaimConsumablePurchase(bool isButton) {
    // A call that does not come from the player taking the offer adds no diamonds.
    if (!isButton) return;
    ResourceManager::Ins()->AddEarnUISpawn(ResourceSaveId::Diamond, _gemAmount, engine::Vec2(transform().position()),
                                          ResourceSource::IAP_Shop);
}

}  // namespace game
