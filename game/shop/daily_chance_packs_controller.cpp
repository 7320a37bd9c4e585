/*
 * Keeps exactly one bundle among its children active, chosen by a saved index, and moves that
 * index on when the timer ends. The first frame collects the timer, the packs and the shop's size
 * fitter, which the later steps reach through handles. Activation shows the saved pack, and each
 * change of pack starts a new 24-hour delay.
 */
#include "game/shop/daily_chance_packs_controller.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "game/shop/iap_shop_panel.h"

#include <chrono>

namespace game {

IntSaveRow& DailyChancePacksController::saveRow() {
    return _saveRow.get(IntSaveId::CurDailyChancePackIndex, [] {
        auto fresh = std::make_unique<IntSaveRow>(0);
        fresh->id = IntSaveId::CurDailyChancePackIndex;
        return fresh;
    });
}

int DailyChancePacksController::curIndex() {
    return saveRow().value;
}

void DailyChancePacksController::onFirstFrame() {
    _timer = gameObject().getComponentInChildren<IAP_Timer>(engine::IncludeInactive::Yes);
    _bundlePacks.clear();
    for (BundlePackShopObj* pack : gameObject().getComponentsInChildren<BundlePackShopObj>(engine::IncludeInactive::Yes))
        _bundlePacks.emplace_back(pack);
    if (IAP_ShopPanel* shop = IAP_ShopPanel::Ins())
        _sizeFitter = shop->gameObject().getComponentInChildren<engine::ContentSizeFitter>(engine::IncludeInactive::Yes);
    if (IAP_Timer* timer = _timer.get()) timer->onTimerEnd.add(this, &DailyChancePacksController::ShowNextPack);
    if (_bundlePacks.empty()) engine::log::warning("DailyChancePacksController: no bundle pack among its children");
    // Called last, so that the handles read by OnActive are already filled if the base class
    // activates the object here.
    ActivateWithRoom::onFirstFrame();
}

void DailyChancePacksController::onDestroy() {
    if (IAP_Timer* timer = _timer.get()) timer->onTimerEnd.remove(this, &DailyChancePacksController::ShowNextPack);
    ActivateWithRoom::onDestroy();
}

void DailyChancePacksController::OnActive() {
    RefreshActivePack();
    IAP_Timer* timer = _timer.get();
    // A timer that is still running is left alone; restarting it at each activation would push the
    // next pack further away.
    if (timer && !timer->isTimerActive()) RestartDelay();
}

BundlePackShopObj* DailyChancePacksController::activePack() {
    if (_bundlePacks.empty()) return nullptr;
    // A negative index turns into a huge size_t, so the single upper bound check below rejects it
    // too.
    const size_t index = size_t(curIndex());
    return index < _bundlePacks.size() ? _bundlePacks[index].get() : nullptr;
}

void DailyChancePacksController::RefreshActivePack() {
    // A saved index past the packs (a save from a level with more of them) starts over at 0.
    if (curIndex() < 0 || size_t(curIndex()) >= _bundlePacks.size()) {
        saveRow().value = 0;
        IntSaveTable::Ins()->Alert();
    }
    for (size_t i = 0; i < _bundlePacks.size(); ++i)
        if (BundlePackShopObj* pack = _bundlePacks[i].get()) pack->gameObject().setActive(int(i) == curIndex());
    engine::ContentSizeFitter* fitter = _sizeFitter.get();
    if (!fitter) return;
    // The fitter is switched off and on again 0.2 s later so that it fits the newly shown pack;
    // without a tween runner both happen at once.
    fitter->setEnabled(false);
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        fitter->setEnabled(true);
        return;
    }
    tweens->delayedCall(
        kLayoutRefreshSeconds,
        [handle = _sizeFitter] {
            if (engine::ContentSizeFitter* f = handle.get()) f->setEnabled(true);
        },
        engine::TimeMode::Real);
}

void DailyChancePacksController::ShowNextPack() {
    if (_bundlePacks.empty()) return;
    // Wraps at the end: with 3 packs, index 2 gives (2 + 1) % 3 = 0. The empty check above keeps
    // the divisor from being zero.
    saveRow().value = int((size_t(curIndex()) + 1) % _bundlePacks.size());
    IntSaveTable::Ins()->Alert();
    RefreshActivePack();
    RestartDelay();
}

void DailyChancePacksController::RestartDelay() {
    if (IAP_Timer* timer = _timer.get()) timer->StartTimerDelay(std::chrono::hours(24));
}

}  // namespace game
