#pragma once
// The view of one drawn item on the chest opening screen: a currency icon, or a manager card
// (the tier's background behind the manager's portrait), with "X{amount}".

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop_records/iap_chest_so.h"

namespace game {

class IAP_ChestItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> _resourceUI;
    engine::Handle<engine::GameObject> _managerCardUI;
    engine::Handle<engine::Image> _resourceIcon;
    engine::Handle<engine::Image> _managerCardBackground;
    engine::Handle<engine::Image> _managerCardIcon;
    engine::Handle<engine::Text> _amountText;

    void SetData(const ChestItemData& item);
};

}  // namespace game
