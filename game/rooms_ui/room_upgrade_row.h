#pragma once
// One row of the room upgrade panel: a room upgrade's icon, title and description, and either
// its buy button with the price of the next step or, at the last step, the max-level text. The
// button stays pressable without the money and answers with "Not Enough Money".

#include "engine/assets/asset_file_path.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RoomUpgrade;

class RoomUpgradeRow : public engine::Component {
public:
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _titleText;
    engine::Handle<engine::Text> _descriptionText;
    engine::SpritePath _affordableButtonBackground;
    engine::SpritePath _unaffordableButtonBackground;
    engine::Handle<engine::Button> _upgradeButton;
    engine::Handle<engine::Image> _upgradeCostIcon;
    engine::Handle<engine::Text> _upgradeCostText;
    engine::Handle<engine::GameObject> _maxLevelText;

    engine::Button* upgradeButton() const { return _upgradeButton.get(); }
    RoomUpgrade* roomUpgrade() const { return _roomUpgrade; }

    // Binds the row to `upgrade` (which lives as long as its room record, the whole run).
    void SetUpgradeData(RoomUpgrade& upgrade);
    void Refresh();
    void RefreshCanAfford();
    void TryUpgrade();

    void onDisable() override;

private:
    void unsubscribe();

    RoomUpgrade* _roomUpgrade = nullptr;
    bool _subscribed = false;
    bool _clickBound = false;
};

}  // namespace game
