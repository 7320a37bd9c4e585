#pragma once
// The timed cash offer: once the player's total play reaches CashRewardedStartDelay, and then
// CashRewardedDelay seconds after each offer closes, it slides in for CashRewardedOfferDuration
// seconds with CashRewardedInvestorFactor seconds' worth of the factory's cash income (the sum,
// over the open rooms, of sell price / production duration). A video grants it.

#include "game/resources/resource_types.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RewardedCashOfferUI : public engine::Component {
public:
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _timerFill;
    engine::Handle<engine::Text> _offerAmountText;

    bool isOpen() const { return _isOpen; }
    double curOfferAmount() const { return _curOfferAmount; }
    // Cash a second of the rooms that count.
    static double IncomeRate();

    void ShowOffer(ResourceSaveId resourceId, double amount, float duration);
    void Open();
    void Close();
    void TryShowRewarded();
    void Claim();
    void ShowRwError();

    void onFirstFrame() override;

private:
    engine::Routine OfferLoop();

    engine::Handle<engine::RectTransform> _rectTransform;
    ResourceSaveId _curResourceId = ResourceSaveId::Cash;
    double _curOfferAmount = 0;
    bool _isOpen = false;
    engine::TweenHandle _fillTween;
};

}  // namespace game
