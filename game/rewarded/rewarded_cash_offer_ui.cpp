/*
 * Drives a timed cash offer: OfferLoop waits, prices the offer from IncomeRate and shows it, and
 * the offer closes when its countdown runs out or a video is claimed. _isOpen links the two sides,
 * since the loop polls it and begins the next delay only after Close has cleared it. Open and
 * Close slide the panel between two x positions. The remote values are read again on each pass of
 * the loop, so the delay and the price are not fixed at start.
 */
#include "game/rewarded/rewarded_cash_offer_ui.h"

#include "game/ads/ad_manager.h"
#include "game/analytics/progression_events.h"
#include "game/remote_values/remote_values_getter.h"
#include "game/resources/resource_format.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_so.h"
#include "game/rewarded/rewarded_error_text.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_so.h"
#include "game/rooms_scene/rooms_manager.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/routine/routine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {
constexpr float kSlideSeconds = 0.15f;
}

// Adds up sell price divided by production duration over the rooms that cost nothing or are
// unlocked. A price of 100 every 4 seconds and one of 30 every 2 give 25 + 15 = 40 a second. A
// room with a duration of 0 is skipped, which avoids a division by zero; with no rooms manager the
// rate is 0.
double RewardedCashOfferUI::IncomeRate() {
    double rate = 0;
    RoomsManager* rooms = RoomsManager::Ins();
    if (!rooms) return 0;
    for (const auto& handle : rooms->rooms()) {
        RoomSO* so = handle ? handle->roomSO() : nullptr;
        if (!so || !(so->unlockCost == 0 || so->isUnlocked())) continue;
        float duration = so->GetProductionDur();
        if (duration > 0) rate += so->GetCurSellPrice() / double(duration);
    }
    return rate;
}

void RewardedCashOfferUI::onFirstFrame() {
    _rectTransform = getComponent<engine::RectTransform>();
    if (engine::Button* button = gameObject().getComponentInChildren<engine::Button>(engine::IncludeInactive::Yes))
        button->onClick.add(this, &RewardedCashOfferUI::TryShowRewarded);
    startRoutine(OfferLoop());
}

engine::Routine RewardedCashOfferUI::OfferLoop() {
    // Time already played shortens the first wait: a start delay of 300 with 120 played leaves
    // 180, and a result of 0 or less skips the wait.
    float wait = RemoteValuesGetter::CashRewardedStartDelay() - ProgressionEvents::Ins()->playDuration();
    if (wait > 0) co_await engine::seconds(wait);
    while (true) {
        while (_isOpen) co_await engine::nextFrame();
        co_await engine::seconds(RemoteValuesGetter::CashRewardedDelay());
        // The factor acts as a number of seconds of income: a rate of 40 and a factor of 60 offer
        // 2400.
        ShowOffer(ResourceSaveId::Cash, IncomeRate() * RemoteValuesGetter::CashRewardedInvestorFactor(),
                  RemoteValuesGetter::CashRewardedOfferDuration());
    }
}

void RewardedCashOfferUI::ShowOffer(ResourceSaveId resourceId, double amount, float duration) {
    _curResourceId = resourceId;
    _curOfferAmount = amount;
    if (engine::Text* text = _offerAmountText.get()) text->setText(ResourceFormat::Format(amount));
    if (engine::Image* icon = _icon.get())
        if (const ResourceSO* so = ResourceSO_Finder::GetResourceData(resourceId)) icon->sprite = so->icon.path;
    // An earlier countdown has to stop first, or it would close the new offer too soon.
    _fillTween.kill();
    engine::Image* fill = _timerFill.get();
    if (fill) fill->setFillAmount(1);
    Open();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) return;
    engine::Handle<RewardedCashOfferUI> self(*this);
    auto close = [self] {
        if (RewardedCashOfferUI* offer = self.get()) offer->Close();
    };
    // The tween that empties the fill image is also the offer's timer. Without that image a
    // delayed call of the same length closes the offer.
    if (fill)
        _fillTween = tweens->to(*fill, &engine::Image::fillAmount, &engine::Image::setFillAmount, 0.f, duration)
                         .setEase(engine::Ease::Linear)
                         .onComplete(close);
    else
        _fillTween = tweens->delayedCall(duration, close);
}

void RewardedCashOfferUI::Open() {
    if (_isOpen) return;
    _isOpen = true;
    engine::RectTransform* rect = _rectTransform.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!rect || !tweens) return;
    // A slide still under way on this rect would compete with the new one for the same position.
    tweens->kill(*rect);
    // Only x changes. A panel 400 wide slides to x -200 here and to x 200 in Close.
    engine::Vec2 to{-0.5f * rect->sizeDelta().x, rect->anchoredPosition().y};
    tweens->to(*rect, &engine::RectTransform::anchoredPosition, &engine::RectTransform::setAnchoredPosition, to,
               kSlideSeconds);
}

void RewardedCashOfferUI::Close() {
    // A claim can arrive after the countdown has closed the offer; the panel is then already
    // sliding out and is left alone.
    if (!_isOpen) return;
    _isOpen = false;
    // After a claim the countdown is still running, and left alone it could close a later offer.
    _fillTween.kill();
    engine::RectTransform* rect = _rectTransform.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!rect || !tweens) return;
    tweens->kill(*rect);
    engine::Vec2 to{0.5f * rect->sizeDelta().x, rect->anchoredPosition().y};
    tweens->to(*rect, &engine::RectTransform::anchoredPosition, &engine::RectTransform::setAnchoredPosition, to,
               kSlideSeconds);
}

void RewardedCashOfferUI::TryShowRewarded() {
    ADManager* ads = ADManager::Ins();
    if (!ads) return;
    engine::Handle<RewardedCashOfferUI> self(*this);
    ads->ShowRewarded(
        RewardedId::RewardedCashOffer, [self] { if (auto* offer = self.get()) offer->Claim(); },
        [self] { if (auto* offer = self.get()) offer->ShowRwError(); });
}

// Pays the amount set by the latest ShowOffer, without testing _isOpen, so a video that ends after
// the countdown still pays.
void RewardedCashOfferUI::Claim() {
    engine::Vec3 at = _icon ? _icon->transform().position() : transform().position();
    ResourceManager::Ins()->AddEarnUISpawn(_curResourceId, _curOfferAmount, {at.x, at.y}, ResourceSource::AD);
    Close();
}

void RewardedCashOfferUI::ShowRwError() {
    ShowRewardedError(_icon ? _icon->gameObject() : gameObject(), "Try Again Later");
}

}  // namespace game
