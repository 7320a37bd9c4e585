/*
 * Fills one item view by switching between its currency half and its manager card half and setting
 * the sprites and the amount.
 */
#include "game/shop/iap_chest_item.h"

#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "game/managers/manager_finders.h"
#include "game/resources/resource_so.h"

namespace game {

void IAP_ChestItem::SetData(const ChestItemData& item) {
    if (engine::GameObject* o = _resourceUI.get()) o->setActive(!item.isManagerCard);
    if (engine::GameObject* o = _managerCardUI.get()) o->setActive(item.isManagerCard);
    if (item.isManagerCard) {
        ManagerSO* manager = ManagerSO_Finder::GetManagerSO(item.managerId);
        // An unknown manager leaves the card half visible with the sprites it already had; the
        // amount is still written below.
        if (manager) {
            if (engine::Image* icon = _managerCardIcon.get()) icon->sprite = manager->icon.path;
            if (ManagerTierSO* tier = manager->tierSO())
                if (engine::Image* back = _managerCardBackground.get()) back->sprite = tier->background.path;
        }
    } else if (const ResourceSO* resource = ResourceSO_Finder::GetResourceData(item.resourceId)) {
        if (engine::Image* icon = _resourceIcon.get()) icon->sprite = resource->icon.path;
    }
    // Shared by both halves, so an amount of 3 reads "X3" for cards and currency alike.
    if (engine::Text* text = _amountText.get()) text->setText(engine::formatText("X{0}", item.amount));
}

}  // namespace game
