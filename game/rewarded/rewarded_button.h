#pragma once
// A currency offer with a cooldown: after _cooldownDuration seconds (on creation and after each
// claim) it shows "+amount" of _resourceType; a video grants it. Its button follows the ad
// manager's readiness signal.

#include "game/resources/resource_types.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RewardedButton : public engine::Component {
public:
    float _cooldownDuration = 60;
    ResourceSaveId _resourceType = ResourceSaveId::Diamond;
    int _rewardAmount = 100;
    engine::Handle<engine::GameObject> _rewardUI;
    engine::Handle<engine::GameObject> _timerUI;
    engine::Handle<engine::Image> _resourceIcon;
    engine::Handle<engine::Text> _amountText;
    engine::Handle<engine::Text> _timerText;

    bool isButtonReady() const { return _isButtonReady; }
    float timeLeft() const { return _time; }

    void BTN_Reward();
    void ClaimReward();
    void RewardedEnable(bool ready);

    void onCreate() override;
    void onEnable() override;

private:
    engine::Routine Cooldown();
    void Open();
    void Close();
    void Refresh();

    float _time = 0;
    engine::Handle<engine::Button> _btn;
    bool _isButtonReady = false;
    bool _cooldownStarted = false;
};

}  // namespace game
