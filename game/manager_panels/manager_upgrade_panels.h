#pragma once
// The panels that show one manager and sell its next level for cards and stars or for
// diamonds: the assign panel (a room's candidate, with the room's requirements and the
// automate button that hires it) and the upgrade panel (a hired or collected manager).
//
// Texts: "Level {0}", "x{0}" profit factors, held "/" cost for cards and stars (white when
// enough, red when not), the diamond price in plain digits; a refused upgrade spawns the red
// floating text "Not Enough" at the pressed button.

#include "engine/assets/asset_file_path.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/render/particle_burst.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/canvas_controller.h"

#include <string_view>

namespace game {

class ManagerSO;
class RoomSO;

inline const engine::Color kCostEnough{1, 1, 1, 1};
inline const engine::Color kCostMissing{1, 0, 0, 1};
inline constexpr std::string_view kNotEnough = "Not Enough";

// The display and upgrade part both panels share.
class ManagerDisplayPanel : public CanvasController {
public:
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<engine::Image> _cardBackground;
    engine::Handle<engine::Image> _managerIcon;
    engine::Handle<engine::Text> _levelText;
    engine::Handle<engine::Text> _managerNameText;
    engine::Handle<engine::Text> _managerDescriptionText;
    engine::Handle<engine::Text> _curProfitText;
    engine::Handle<engine::Text> _nextProfitText;
    engine::SpritePath _affordableButtonBackground;
    engine::SpritePath _unaffordableButtonBackground;
    engine::Handle<engine::GameObject> _upgradeButtonsParent;
    engine::Handle<engine::Button> _starUpgradeButton;
    engine::Handle<engine::Text> _cardCostText;
    engine::Handle<engine::Image> _starCostIcon;
    engine::Handle<engine::Text> _starCostText;
    engine::Handle<engine::Button> _gemUpgradeButton;
    engine::Handle<engine::Image> _gemCostIcon;
    engine::Handle<engine::Text> _gemCostText;

    // Binds close and both upgrade buttons, takes the particle effect among the children and
    // gives the cost icons the star and diamond icons.
    void onCreate() override;
    void onDestroy() override;

    virtual void Refresh() = 0;
    // Colours the costs and gives each upgrade button the affordable or unaffordable sprite.
    void RefreshCanAffordUpgrade();
    // Star path: cards and stars of the current level; diamond path: the diamond price, cards
    // and stars kept. Refused: "Not Enough" at the pressed button.
    void TryUpgrade(bool withStar);

    ManagerSO* managerSO() const { return _managerSO; }

protected:
    // Background, icon, level, name, description and current profit.
    void RefreshDisplay();
    // Next profit, card and star costs, the diamond price (its button only above 0), affordability.
    void RefreshUpgradeCosts();
    void notEnough(const engine::Button* pressed);

    ManagerSO* _managerSO = nullptr;  // records live for the run
    engine::Handle<engine::ParticleBurst> _upgradeParticle;

private:
    void onStars() { RefreshCanAffordUpgrade(); }
};

class ManagerAssignPanel : public ManagerDisplayPanel {
public:
    static ManagerAssignPanel* Ins();

    engine::Handle<engine::Text> _tierRequirementText;
    engine::Handle<engine::GameObject> _tierRequirementCheckmark;
    engine::Handle<engine::Text> _levelRequirementText;
    engine::Handle<engine::GameObject> _levelRequirementCheckmark;
    engine::Handle<engine::Button> _automateButton;

    engine::Button* automateButton() const { return _automateButton.get(); }
    RoomSO* roomSO() const { return _roomSO; }

    void onCreate() override;
    // Shows `manager` as the candidate of `room` and opens.
    void TryAssignManagerToRoom(RoomSO& room, ManagerSO& manager);
    // The upgrade area shows while the manager's level is below the room's required level; the
    // automate button once the level is reached with the required tier.
    void Refresh() override;
    // Hires the manager for the room and closes.
    void Automate();

private:
    RoomSO* _roomSO = nullptr;
};

class ManagerUpgradePanel : public ManagerDisplayPanel {
public:
    static ManagerUpgradePanel* Ins();

    engine::Handle<engine::GameObject> _profitArrow;
    engine::Handle<engine::GameObject> _maxText;

    // Shows `manager` and opens.
    void ShowManager(ManagerSO& manager);
    // At the maximum only the max text shows; else the arrow, next profit and both buttons.
    void Refresh() override;
};

// "No manager for this room yet": its first button closes it.
class ManagerNotFoundPanel : public CanvasController {
public:
    static ManagerNotFoundPanel* Ins();

    void onCreate() override;
};

}  // namespace game
