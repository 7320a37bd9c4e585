#pragma once
// Stars for diamonds: the buy button greys out while the diamonds do not reach the cost (the
// diamond resource event refreshes it); buying without them shows "Not Enough".

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class StarPack : public engine::Component {
public:
    std::string _normalButtonImage;
    std::string _grayoutButtonImage;
    engine::Handle<engine::Button> _buyButton;
    engine::Handle<engine::Image> _costIcon;
    engine::Handle<engine::Text> _costText;
    engine::Handle<engine::Text> _starAmountText;
    int _costAmount = 0;
    int _starAmount = 0;

    bool CanAfford() const;
    void RefreshCanAfford();
    void TryBuy();

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace game
