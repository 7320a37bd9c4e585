#pragma once
// The boost offer: each video banks _offerDuration seconds of boost (boostMultiplier 2), up to
// _maxSec; the button can be pressed again while less than _maxSec - _offerDuration is banked
// and a video is ready. The banked time is the stored preference "CurSec". Nothing in the
// game's production reads boostMultiplier. One per scene.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ParticleBurst;
class Text;
}  // namespace engine

namespace game {

class RewardedBoost : public engine::Component {
public:
    static constexpr const char* CurSecKey = "CurSec";
    static RewardedBoost* Ins();

    float _offerDuration = 180;
    float _maxSec = 540;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Text> _countDownText;
    engine::Handle<engine::Image> _fillImage;
    float boostMultiplier = 1;

    float curSec() const;
    bool buttonInteractable() const;

    void BTN_OnClick();
    void OnSuccess();
    void RewardedEnable(bool ready);
    void SetVisible(bool visible);

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void setCurSec(float seconds);

    engine::Handle<engine::Button> _btn;
    engine::TweenHandle _scaleUpTween;
    bool _isRewardedReady = false;
    int _shownSeconds = -1;  // the whole seconds the countdown shows; -1: none shown
    double _nextSave = 0;
};

}  // namespace game
