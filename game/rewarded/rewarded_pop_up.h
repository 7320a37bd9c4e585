#pragma once
// The sliding currency pop-up: BuildPopup picks a random entry of _rewards and slides the body
// in for _duration seconds; it slides away on time-out for _timeOutCooldown seconds, or after a
// claim for _succesfullCooldown seconds, then comes back. All of it in real time. The cycle
// starts when the scene calls BuildPopup (the level's starter does, see rewarded_offers_start).
// One per scene; its ad button follows the readiness signal.

#include "game/resources/resource_types.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/tween/tween_handle.h"

#include <vector>

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct RewardData {
    ResourceSaveId resourceType = ResourceSaveId::Diamond;
    int amount = 0;
};

class RewardedPopUp : public engine::Component {
public:
    static RewardedPopUp* Ins();

    float _duration = 60;
    float _timeOutCooldown = 15;
    float _succesfullCooldown = 60;
    engine::Handle<engine::RectTransform> _popupBody;
    std::vector<RewardData> _rewards;
    engine::Handle<engine::Text> _resourceAmount;
    engine::Handle<engine::Image> _resourceImage;
    engine::Handle<engine::RectTransform> _collapsePos;
    engine::Handle<engine::RectTransform> _expandPos;

    bool isShown() const { return _shown; }
    ResourceSaveId curType() const { return _curType; }
    int curAmount() const { return _curAmount; }
    engine::Button* button() const;

    void BuildPopup();
    void SetVisible(bool visible);
    void TimeOut();
    void BTN_Reward();
    void Succesfull();
    void RewardedEnable(bool ready);

    void onCreate() override;
    void onDestroy() override;

private:
    void later(float seconds, void (RewardedPopUp::*call)());

    ResourceSaveId _curType = ResourceSaveId::Diamond;
    int _curAmount = 0;
    engine::TweenHandle _timeOut;
    engine::Handle<engine::Button> _rwBtn;
    bool _shown = false;
};

}  // namespace game
