/*
 * Turns shop actions into custom events whose first column carries the version text of
 * ProgressionEvents. IAP_Open and IAP_Close work as a pair through _shopOpenTime; the other
 * reports share no state.
 */
#include "game/analytics/iap_events.h"

#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/sdk/zelk.h"

namespace game {
namespace {
}

IAP_Events* IAP_Events::Ins() {
    return engine::sceneOrNewInstance<IAP_Events>();
}

void IAP_Events::onCreate() {
    world().keepAcrossLoads(gameObject());
}

void IAP_Events::IAP_Open() {
    _shopOpenTime = float(world().time().time);
    zelk::Zelk::ANALYTICS_CustomEvent(firstColumn() + ":Open");
}

void IAP_Events::IAP_Close() {
    // Opened at 100 s and closed at 130 s sends 30. IAP_Open has to run first, as the stored time
    // starts at 0.
    zelk::Zelk::ANALYTICS_CustomEvent(firstColumn() + ":Close", float(world().time().time - _shopOpenTime));
}

void IAP_Events::IAP_StarPurchese(int amount) {
    zelk::Zelk::ANALYTICS_CustomEvent(engine::formatText("{0}:Star_{1}", firstColumn(), amount));
}

void IAP_Events::IAP_ChestOpend(std::string_view tier) {
    zelk::Zelk::ANALYTICS_CustomEvent(firstColumn() + ":" + std::string(tier) + "Chest");
}

void IAP_Events::sendRemoveAdsPopUp(std::string_view offerIdName, std::string_view eventKey) {
    // The value sent is the total play duration, not the time the shop has been open.
    zelk::Zelk::ANALYTICS_CustomEvent(
        engine::formatText("{0}:NoAdsPopUp_{1}:{2}", firstColumn(), offerIdName, eventKey),
        ProgressionEvents::Ins()->playDuration());
}

}  // namespace game
