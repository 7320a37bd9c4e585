/*
 * Works the chest screen, the renovate panel, the shop, the level's 3D chest and the remove-ads
 * pop-up. A call makes at most one successful tap, so a shop visit runs over several calls: the
 * offers are tried in a fixed order, and the close button is reached only when none of them was
 * tapped. Renovate and shop also open their own panels, each with a time before which it does not
 * try again.
 */
#include "autoplay_shop.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "game/renovation/renovate_open_button.h"
#include "game/renovation/renovate_panel.h"
#include "game/shop/bundle_pack_shop_obj.h"
#include "game/shop/chest_3d.h"
#include "game/shop/daily_chance_packs_controller.h"
#include "game/shop/iap_chest_open_panel.h"
#include "game/shop/iap_shop_obj.h"
#include "game/shop/iap_shop_panel.h"
#include "game/shop/once_only_offers.h"
#include "game/shop/remove_ads_pop_up.h"
#include "game/shop/star_pack.h"

#include <cstdio>

namespace {

engine::Button* buttonOf(engine::Component& c) {
    return c.gameObject().getComponentInChildren<engine::Button>();
}

// Taps the offer's button when it can still be taken; true when tapped.
bool takeOffer(AutoplayFinger& finger, game::IAP_ShopObj& offer, std::string_view kind) {
    // An offer without a button, or with one that cannot be pressed, gives false, and the caller
    // moves on to the next offer.
    engine::Button* take = buttonOf(offer);
    return take && take->interactable() && finger.tap(*take, kind);
}

}  // namespace

bool AutoplayChestScreen::act(AutoplayFinger& finger) {
    game::IAP_ChestOpenPanel* screen = game::IAP_ChestOpenPanel::Ins();
    // The tap waits until the opening animation has ended. It goes to the middle of the screen,
    // not to a button.
    if (!screen || !screen->isOpen || !screen->isAnimSeqEnded()) return false;
    return finger.tapAt(engine::Screen::size() * 0.5f, "chest screen");
}

bool AutoplayRenovate::act(AutoplayFinger& finger) {
    game::RenovatePanel* panel = game::RenovatePanel::Ins();
    if (panel && panel->isOpen) {
        if (engine::Button* renovate = panel->renovateButton.get(); renovate && finger.tap(*renovate, "renovate")) {
            std::printf("autoplay: renovated at %.1f s\n", finger.now);
            return true;
        }
        // Reached when the renovate button is missing or could not be tapped, so the panel does
        // not stay open with nothing to do.
        engine::Button* close = panel->closeButton.get();
        return close && finger.tap(*close, "renovate close");
    }
    if (finger.now < _nextLook) return false;
    // The screen is looked over only once a renovate button shows its dot.
    bool dotShown = false;
    if (engine::World* world = engine::World::current())
        _openButtons.forEach(*world, [&](game::RenovateOpenButton& open) { dotShown |= open.isNotificationActive(); });
    if (!dotShown) return false;
    for (game::RenovateOpenButton* open : finger.findAll<game::RenovateOpenButton>()) {
        if (!open->isNotificationActive()) continue;
        // Set before the tap, so an opening that fails also waits the 30 s.
        _nextLook = finger.now + 30;  // a panel that cannot renovate yet is looked at again later
        if (auto* button = open->gameObject().getComponent<engine::Button>())
            return finger.tap(*button, "renovate open");
    }
    return false;
}

bool AutoplayShop::act(AutoplayFinger& finger) {
    game::IAP_ShopPanel* shop = game::IAP_ShopPanel::Ins();
    if (shop && shop->isOpen) {
        for (game::StarPack* pack : finger.findAll<game::StarPack>())
            if (pack->CanAfford())
                if (engine::Button* buy = pack->_buyButton.get(); buy && finger.tap(*buy, "star pack")) return true;
        for (game::ForeverX2ProfitShopObj* forever : finger.findAll<game::ForeverX2ProfitShopObj>())
            if (!forever->isPurchased() && takeOffer(finger, *forever, "forever double income")) return true;
        for (game::RemoveAdsShopObj* removeAds : finger.findAll<game::RemoveAdsShopObj>())
            if (!removeAds->isPurchased() && takeOffer(finger, *removeAds, "remove ads")) return true;
        for (game::BundlePackShopObj* bundle : finger.findAll<game::BundlePackShopObj>()) {
            // Both ways out of this branch skip the ordinary bundle rule below, which has no limit
            // per visit. Without that, a second daily pack could be taken in the same visit.
            if (bundle->gameObject().getComponentInParent<game::DailyChancePacksController>()) {
                // The day's chance pack (only the day's one is shown): once per visit.
                if (_tookDailyPack || !takeOffer(finger, *bundle, "daily chance pack")) continue;
                _tookDailyPack = true;
                return true;
            }
            if (bundle->_toggleButton && !bundle->isPurchased() && takeOffer(finger, *bundle, "bundle")) return true;
        }
        // Diamond packs have no check for an earlier purchase, unlike the offers above. _tookPack
        // is what ends the buying and lets the visit reach the close button.
        if (!_tookPack)
            for (game::GemShopObj* gems : finger.findAll<game::GemShopObj>())
                if (engine::Button* take = buttonOf(*gems); take && finger.tap(*take, "diamond pack")) {
                    _tookPack = true;
                    return true;
                }
        engine::Button* close = shop->_closeButton.get();
        return close && finger.tap(*close, "shop close");
    }
    if (finger.now < _nextVisit) return false;
    for (game::IAP_ShopPanelOpenButton* open : finger.findAll<game::IAP_ShopPanelOpenButton>())
        if (auto* button = open->gameObject().getComponent<engine::Button>(); button && finger.tap(*button, "shop")) {
            // The time and both flags change only once the shop button was tapped. A shop opened
            // at 400 s is not opened again here before 700 s, and that visit may take one daily
            // pack and one diamond pack anew.
            _nextVisit = finger.now + 300;
            _tookPack = false;
            _tookDailyPack = false;
            return true;
        }
    return false;
}

bool AutoplayLevelChest::act(AutoplayFinger& finger) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::World* world = engine::World::current();
    game::Chest3D* chest = nullptr;
    // Keeps the first chest found; later ones leave the pointer as it is.
    if (world) _chests.forEach(*world, [&](game::Chest3D& found) { chest = chest ? chest : &found; });
    if (!chest || chest->isClaimed()) return false;
    engine::Vec3 at = camera->worldToScreenPoint(chest->transform().position() + engine::Vec3(0, 0.5f, 0));
    engine::Vec2 screen = engine::Screen::size();
    // The point must lie in front of the camera, with z above zero, and inside the screen. On a
    // screen 1080 wide, an x of 1100 is refused.
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
    return finger.tapAt(engine::Vec2(at.x, at.y), "level chest");
}

bool AutoplayRemoveAdsPopUp::act(AutoplayFinger& finger) {
    game::RemoveAdsPopUp* popUp = nullptr;
    // With several pop-ups open the last one found is taken; closed ones leave the choice
    // unchanged.
    if (engine::World* world = engine::World::current())
        _popUps.forEach(*world, [&](game::RemoveAdsPopUp& found) { popUp = found.isOpen ? &found : popUp; });
    if (!popUp) return false;
    engine::Button* take = popUp->_purchaseButton.get();
    if (take && finger.tap(*take, "remove ads pop-up")) {
        std::printf("autoplay: removed ads from the pop-up at %.1f s\n", finger.now);
        return true;
    }
    return false;
}
