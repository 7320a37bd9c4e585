#pragma once
// The double-income offer: each video banks _minutesPerAd minutes of doubled sell prices, up
// to _maxAdCount videos' worth (1800 s by default). The banked time (float row DoubleIncomeDur)
// runs down with game time and survives restarts. Bought for ever in the shop, it shows
// "FOREVER!" and can no longer be pressed. One per scene.

#include "game/core/general_save_tables.h"

#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/save_row_ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class DoubleIncomeRewarded : public engine::Component {
public:
    static DoubleIncomeRewarded* Ins();

    engine::Event<> onRWActivate;  // banked time rose from 0
    int _minutesPerAd = 5;
    int _maxAdCount = 6;
    engine::Handle<engine::Text> _minutesAmountText;
    engine::Handle<engine::GameObject> _timerParent;
    engine::Handle<engine::Text> _timerText;
    engine::Color _activeColor{1, 0.55f, 0.1f, 1};
    engine::Color _inactiveColor{0.45f, 0.45f, 0.5f, 1};
    engine::Event<> onForeverIncomeActive;
    bool isRwActive = false;

    float bankedSeconds();
    float maxBankedSeconds() const { return float(_minutesPerAd * _maxAdCount * 60); }

    void TryShowRewarded();
    void ClaimDur();
    void ShowRwError();
    void Refresh();
    void StartForeverDoubleIncome();
    int GetMultiplier() const { return isRwActive ? 2 : 1; }
    void StopRw() { Refresh(); }
    bool isForeverIncomeActive() const { return _isForeverIncomeActive; }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    int _shownSeconds = -1;  // the whole seconds the timer text shows; -1: none yet
    FloatSaveRow& saveRow();
    void setBanked(float seconds);

    engine::Handle<engine::Button> _button;
    SaveRowRef<FloatSaveTable> _saveRow;
    bool _isForeverIncomeActive = false;
};

}  // namespace game
