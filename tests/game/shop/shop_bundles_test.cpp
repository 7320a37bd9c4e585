// The shop's once-only offers, bundles, daily chance packs and the remove-ads pop-up, built in
// code on a level with the ad manager and a scriptable mediation.
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/shop/shop_fixture.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/rewarded/double_income_rewarded.h"
#include "game/shop/bundle_pack_shop_obj.h"
#include "game/shop/daily_chance_packs_controller.h"
#include "game/shop/once_only_offers.h"
#include "game/shop/remove_ads_pop_up.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using namespace std::chrono_literals;
// The daily tests set the clock by offsets from this moment. An offset of 24 h less one second or
// of exactly 24 h decides on which side of the day's end a frame runs.
const engine::WallClock::TimePoint kDayStart{std::chrono::seconds(1780300800)};

// An offer of kind T with a take button and a price label under `parent` (a root when null).
template <class T>
struct Offer {
    // The root is inactive while the component is added and wired, so activation at the end finds
    // the id, the label and whatever setUp added in place. setUp runs last and may therefore rely
    // on the id and label, or override them.
    Offer(Level& level, ShopOfferId id, engine::GameObject* parent = nullptr,
          const std::function<void(T&)>& setUp = {}) {
        engine::GameObject& root = parent ? parent->createChild(std::string(shopOfferIdName(id)))
                                          : level.world.createObject(std::string(shopOfferIdName(id)));
        engine::GameObject& take = root.createChild("Take");
        button = &take.addComponent<engine::Button>();
        price = &take.createChild("Price").addComponent<engine::Text>();
        // The label starts with a text other than "Purchased", so a taken offer can be told from
        // one that never updated its label.
        price->setText("TAKE");
        root.setActive(false);
        offer = &root.addComponent<T>();
        offer->_offerId = id;
        offer->_priceText = price;
        if (setUp) setUp(*offer);
        root.setActive(true);
    }
    // Both signs are needed: a locked button with the old label, or the new label on a button that
    // still works, does not count as purchased.
    bool purchasedShown() const { return !button->interactable() && price->text() == "Purchased"; }
    // The world owns the objects and an Offer just points at them. Dropping an Offer leaves its
    // objects in the level.
    engine::Button* button;
    engine::Text* price;
    T* offer;
};

struct DoubleIncomeButton {
    explicit DoubleIncomeButton(Level& level) {
        engine::GameObject& root = level.world.createObject("DoubleIncome");
        root.setActive(false);
        button = &root.addComponent<engine::Button>();
        offer = &root.addComponent<DoubleIncomeRewarded>();
        // The timer label is assigned before activation, so the component has somewhere to write
        // its text from the start.
        offer->_timerText = &root.createChild("Timer").addComponent<engine::Text>();
        root.setActive(true);
    }
    engine::Button* button;
    DoubleIncomeRewarded* offer;
};

// The doubling is checked in two places that have to agree: the shop offer, which shows the
// purchase, and the separate income button, which supplies the multiplier and the timer text. The
// second run takes nothing and must get both from the save.
TEST(ForeverX2ProfitShopObj, TakingItDoublesIncomeForEverAndARestartShowsItBeforeAnyInput) {
    {
        AdsLevel level("forever-x2");
        DoubleIncomeButton income(level);
        Offer<ForeverX2ProfitShopObj> forever(level, ShopOfferId::ForeverX2Profit);
        level.loop.runFrame();
        EXPECT_FALSE(forever.purchasedShown());
        EXPECT_EQ(income.offer->GetMultiplier(), 1);
        // The multiplier goes from 1 to 2 within the click, without a frame in between, so the
        // income button learns of the purchase at once.
        forever.button->onClick.invoke();
        EXPECT_TRUE(forever.purchasedShown());
        EXPECT_EQ(income.offer->GetMultiplier(), 2);
        EXPECT_EQ(income.offer->_timerText->text(), "FOREVER!");
        // Changes are written at the end of a frame, so one more frame runs before the level
        // closes; otherwise the next run could start without the purchase.
        level.loop.runFrame();
    }
    AdsLevel level("forever-x2", 0, Folder::Kept);
    DoubleIncomeButton income(level);
    Offer<ForeverX2ProfitShopObj> forever(level, ShopOfferId::ForeverX2Profit);
    level.loop.runFrame();  // the first frame, before the player can do anything
    EXPECT_TRUE(forever.purchasedShown());
    EXPECT_TRUE(income.offer->isForeverIncomeActive());
    EXPECT_EQ(income.offer->_timerText->text(), "FOREVER!");
    EXPECT_FALSE(income.button->interactable());
}

TEST(RemoveAdsShopObj, RemovedAdsStayRemovedAfterARestartAndTheBannerNeverComesBack) {
    {
        AdsLevel level("remove-ads");
        Offer<RemoveAdsShopObj> removeAds(level, ShopOfferId::RemoveAds);
        level.loop.runFrame();
        EXPECT_EQ(level.mediation.bannersShown, 1);
        removeAds.button->onClick.invoke();
        EXPECT_TRUE(level.ads->isAdsRemoved);
        EXPECT_EQ(level.mediation.bannersDestroyed, 1);
        EXPECT_TRUE(removeAds.purchasedShown());
        // This frame lets the removal get into the save before the block ends the run.
        level.loop.runFrame();
    }
    AdsLevel level("remove-ads", 0, Folder::Kept);
    Offer<RemoveAdsShopObj> removeAds(level, ShopOfferId::RemoveAds);
    level.loop.runFrame();
    EXPECT_TRUE(level.ads->isAdsRemoved);
    EXPECT_TRUE(removeAds.purchasedShown());
    // At least as many destroyed as shown allows for either order at launch: no banner ever shown,
    // or one shown and then taken down when the removal is applied.
    EXPECT_GE(level.mediation.bannersDestroyed, level.mediation.bannersShown) << "a banner of the launch is gone at once";
    // The removal covers interstitials as well as the banner, so 200 s of play must pass without
    // one.
    level.runSeconds(200);
    EXPECT_EQ(level.mediation.interShows, 0);
}

// A bundle whose views are "View" objects: an image child and a text.
struct BundleSetUp {
    // The call operator is const and copies the list into the bundle, so one set-up can serve the
    // bundles of two successive runs.
    std::vector<BundlePackResourceData> items;
    // True makes the offer a once-only one, whose button turns to "Purchased"; false leaves the
    // button working, and each click grants again.
    bool toggle = false;
    // Offer calls this while its root is still inactive, so the bundle has its items and views
    // parent before it is created.
    void operator()(BundlePackShopObj& bundle) const {
        engine::GameObject& views = bundle.gameObject().createChild("Views");
        bundle._resourcesParent = &views;
        bundle._resourcesData = items;
        bundle._toggleButton = toggle;
        bundle._removeAdsIcon = "sprites/no_ads.png";
    }
};

// Each of these three helpers fills in the fields of one kind of item and leaves the rest at their
// defaults, so an item is a currency, manager cards or the ad removal, never a mix.
BundlePackResourceData currency(ResourceSaveId id, int amount) {
    BundlePackResourceData item;
    item.resourceId = id;
    item.amount = amount;
    return item;
}
// Cards are given by tier and not by manager; which manager receives them is settled when the
// bundle is granted.
BundlePackResourceData cards(ManagerTier tier, int amount) {
    BundlePackResourceData item;
    item.isManagerCard = true;
    item.managerTier = tier;
    item.amount = amount;
    return item;
}
BundlePackResourceData removal() {
    BundlePackResourceData item;
    item.isRemoveAds = true;
    return item;
}

TEST(BundlePackShopObj, ATakenOnceBundleGrantsEveryItemAndItsRemovalTurnsTheAdOffersOff) {
    AdsLevel level("starter-bundle");
    RecordFinder<ManagerSO>::Records managers;
    // One manager is registered and it is of the Rare tier, so the bundle's four Rare cards can go
    // nowhere else and its card count shows them.
    managers.push_back(manager(ManagerId::EthanTheOrchardMaster, ManagerTier::Rare));
    RecordFinder<ManagerSO>::setRecords(std::move(managers));
    // A start of 5 diamonds tells adding from overwriting: 5 + 50 must give 55.
    setAmount(ResourceSaveId::Diamond, 5);
    setAmount(ResourceSaveId::Cash, 0);
    engine::GameObject& popUpObject = level.world.createObject("RemoveAdsPopUp");
    popUpObject.setActive(false);
    // The pop-up gets its offers before activation. It is there to show that a removal bought
    // elsewhere takes it away too.
    popUpObject.addComponent<RemoveAdsPopUp>()._removeAdsOffers = {{1, ShopOfferId::RemoveAds, 0}};
    popUpObject.setActive(true);
    Offer<RemoveAdsShopObj> removeAds(level, ShopOfferId::RemoveAds);
    Offer<BundlePackShopObj> bundle(
        level, ShopOfferId::StarterBundle, nullptr,
        BundleSetUp{{currency(ResourceSaveId::Diamond, 50), cards(ManagerTier::Rare, 4), removal(),
                     currency(ResourceSaveId::Cash, 1000)},
                    true});
    level.loop.runFrame();
    // The count is read before the click and compared as a difference, so cards the manager
    // already had don't matter.
    const int before = ManagerSO_Finder::GetManagerSO(ManagerId::EthanTheOrchardMaster)->cardAmount();
    engine::GameObject& views = *bundle.offer->_resourcesParent.get();
    EXPECT_EQ(views.childCount(), 0u) << "without a view template there are no views";

    // A single click has to grant all four items. The removal among them goes through the ad
    // manager, and from there it reaches the separate remove-ads offer, which was never clicked
    // itself.
    bundle.button->onClick.invoke();
    EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 55);
    EXPECT_EQ(amountOf(ResourceSaveId::Cash), 1000);
    EXPECT_EQ(ManagerSO_Finder::GetManagerSO(ManagerId::EthanTheOrchardMaster)->cardAmount(), before + 4);
    EXPECT_TRUE(level.ads->isAdsRemoved);
    EXPECT_GE(level.mediation.bannersDestroyed, 1);
    EXPECT_TRUE(bundle.purchasedShown());
    EXPECT_TRUE(removeAds.purchasedShown()) << "removed by another offer, the remove-ads offer is done too";
    // The pop-up's destruction is checked after a frame, whereas the offers' buttons had to change
    // within the click.
    level.loop.runFrame();
    EXPECT_EQ(RemoveAdsPopUp::Ins(), nullptr) << "the pop-up is gone with the ads";
}

// A repeatable bundle must not be granted again from the save. This differs from the ad removal,
// which has to be applied anew at each launch.
TEST(BundlePackShopObj, ARepeatableBundleGrantsAgainAndARelaunchGrantsNothing) {
    BundleSetUp setUp{{currency(ResourceSaveId::Star, 7)}, false};
    {
        AdsLevel level("daily-bundle");
        setAmount(ResourceSaveId::Star, 0);
        Offer<BundlePackShopObj> bundle(level, ShopOfferId::DailyChancePack1, nullptr, setUp);
        level.loop.runFrame();
        // Two clicks without a frame between them grant twice, 7 + 7 = 14, since nothing locks the
        // button after the first.
        bundle.button->onClick.invoke();
        bundle.button->onClick.invoke();
        EXPECT_EQ(amountOf(ResourceSaveId::Star), 14);
        EXPECT_FALSE(bundle.purchasedShown());
        EXPECT_FALSE(level.ads->isAdsRemoved);
        level.loop.runFrame();
    }
    AdsLevel level("daily-bundle", 0, Folder::Kept);
    Offer<BundlePackShopObj> bundle(level, ShopOfferId::DailyChancePack1, nullptr, setUp);
    level.loop.runFrame();
    // Still 14: the relaunch neither adds another 7 nor loses what the two clicks gave.
    EXPECT_EQ(amountOf(ResourceSaveId::Star), 14);
    EXPECT_TRUE(bundle.button->interactable());
}

struct PopUp {
    explicit PopUp(Level& level, std::vector<RemoveAdsOfferData> offers) {
        engine::GameObject& root = level.world.createObject("RemoveAdsPopUp");
        take = &root.createChild("Take").addComponent<engine::Button>();
        noThanks = &root.createChild("NoThanks").addComponent<engine::Button>();
        discount = &root.createChild("Discount").addComponent<engine::Text>();
        // The children can be made while the root is active, but the root is switched off before
        // the pop-up component is added, so the component is created with its buttons, label and
        // offers already assigned.
        root.setActive(false);
        popUp = &root.addComponent<RemoveAdsPopUp>();
        popUp->_purchaseButton = take;
        popUp->_noThanksButton = noThanks;
        popUp->_discountText = discount;
        popUp->_removeAdsOffers = std::move(offers);
        root.setActive(true);
    }
    engine::Button* take;
    engine::Button* noThanks;
    engine::Text* discount;
    RemoveAdsPopUp* popUp;
};

// Interstitials until `count` of them were shown in this run.
void showInters(AdsLevel& level, int count) {
    // The count is the run's total, not a number of further interstitials: asking for 6 after 3
    // waits for three more. An open pop-up holds a pause on them, so it has to be closed before
    // waiting again. The guard ends the loop after 100000 frames, and the assertion then reports
    // the shortfall.
    for (int guard = 0; level.mediation.interShows < count && guard < 100000; ++guard) level.loop.runFrame();
    ASSERT_EQ(level.mediation.interShows, count);
}

TEST(RemoveAdsPopUp, OpensAfterTheNamedInterstitialsOfThePlayersLifeOnlyAndReportsShowAndCancel) {
    // Each entry gives the number of interstitials after which it opens, the offer it sells and
    // the discount in percent; 0 means that no discount text is shown.
    const std::vector<RemoveAdsOfferData> offers = {{3, ShopOfferId::RemoveAdsDiscount30, 30},
                                                    {10, ShopOfferId::RemoveAds, 0}};
    // Declared outside the runs, so the openings of both are gathered in one list and any extra
    // opening would show up in the final comparison.
    std::vector<int> openedAt;
    {
        AdsLevel level("remove-ads-pop-up");
        PopUp pop(level, offers);
        pop.popUp->onOpen.add(&pop.popUp->gameObject(), [&] { openedAt.push_back(level.mediation.interShows); });
        showInters(level, 3);
        ASSERT_TRUE(pop.popUp->isOpen);
        EXPECT_TRUE(pop.discount->gameObject().activeSelf());
        EXPECT_EQ(pop.discount->text(), "30% Discount!");
        // The reported event names carry the offer's id, so the figures for the discounted and the
        // plain offer stay apart.
        EXPECT_EQ(level.sentCount("IAP_v0:NoAdsPopUp_RemoveAdsDiscount30:Show"), 1);
        pop.noThanks->onClick.invoke();
        EXPECT_FALSE(pop.popUp->isOpen);
        EXPECT_EQ(level.sentCount("IAP_v0:NoAdsPopUp_RemoveAdsDiscount30:Cancel"), 1);
        // Interstitials 4 to 6 pass without an opening, as the entry for 3 has been used and the
        // one for 10 is not due.
        showInters(level, 6);
        level.loop.runFrame();
    }
    AdsLevel level("remove-ads-pop-up", 200, Folder::Kept);  // the count goes on in the next run
    PopUp pop(level, offers);
    // The mediation counts from zero in the new run, so the 6 from the first are added: 6 + 4 =
    // 10.
    pop.popUp->onOpen.add(&pop.popUp->gameObject(), [&] { openedAt.push_back(6 + level.mediation.interShows); });
    showInters(level, 4);
    ASSERT_TRUE(pop.popUp->isOpen);
    EXPECT_FALSE(pop.discount->gameObject().activeSelf()) << "the plain offer shows no discount";
    // The button buys the offer the pop-up opened with, here the plain removal, which the save
    // table confirms below.
    pop.take->onClick.invoke();
    EXPECT_TRUE(level.ads->isAdsRemoved);
    EXPECT_TRUE(IAP_ShopSaveTable::Ins().isPurchased(ShopOfferId::RemoveAds));
    level.loop.runFrame();
    EXPECT_EQ(RemoveAdsPopUp::Ins(), nullptr);
    EXPECT_EQ(openedAt, (std::vector<int>{3, 10}));
    // The pop-up was still open when it was taken, so its pause has to be released on destruction
    // and not just on a normal close.
    EXPECT_EQ(level.ads->interPauseCount(), 0) << "the destroyed pop-up gave back its pause";
}

TEST(RemoveAdsPopUp, ATakenPopUpOfferRemovesAdsAtLaunchAndThePopUpIsGone) {
    {
        AdsLevel level("pop-up-taken");
        // The purchase goes straight into the save table, and the frame after it lets it be
        // written. No pop-up exists in this run, so the second one starts with nothing but the
        // saved record.
        IAP_ShopSaveTable::Ins().setPurchased(ShopOfferId::RemoveAdsDiscount50);
        level.loop.runFrame();
    }
    // As in the level scene, the shop and the pop-up come before the ad manager.
    Level level("pop-up-taken", 0, Folder::Kept);
    // The ad manager has to be created after the offer and the pop-up. AdsLevel brings its own
    // from the start, so the analytics, mediation and manager are put together by hand here.
    RecordingAnalytics analytics;
    services::AnalyticsService::setCurrent(&analytics);
    FakeMediation mediation;
    mediation.install();
    Offer<RemoveAdsShopObj> removeAds(level, ShopOfferId::RemoveAds);
    PopUp pop(level, {{3, ShopOfferId::RemoveAdsDiscount50, 50}});
    ADManager& ads = level.world.createObject("ADManager").addComponent<ADManager>();
    level.loop.runFrame();
    EXPECT_TRUE(ads.isAdsRemoved);
    // The offer bought was the discounted one, yet the plain shop offer shows as purchased too: it
    // follows the removal, whichever offer brought it.
    EXPECT_TRUE(removeAds.purchasedShown());
    EXPECT_EQ(RemoveAdsPopUp::Ins(), nullptr);
    // The saved removal is applied before the manager gets to show a banner, so none appears even
    // for a moment.
    EXPECT_EQ(mediation.bannersShown, 0);
    // The service holds a pointer to a local object. That object is destroyed before the level,
    // which was declared earlier, so the pointer is cleared first.
    services::AnalyticsService::setCurrent(nullptr);
}

TEST(RemoveAdsShopObj, AdsRemovedLaterInPlayTurnItsButtonToPurchasedThoughTheAdManagerCameLater) {
    Level level("remove-ads-later");
    RecordingAnalytics analytics;
    services::AnalyticsService::setCurrent(&analytics);
    FakeMediation mediation;
    mediation.install();
    // The offer exists before the ad manager does, so it can't find one on creation and has to
    // hook up to it afterwards.
    Offer<RemoveAdsShopObj> removeAds(level, ShopOfferId::RemoveAds);
    ADManager& ads = level.world.createObject("ADManager").addComponent<ADManager>();
    level.loop.runFrame();
    EXPECT_FALSE(removeAds.purchasedShown());
    // The removal comes straight from the ad manager with no purchase, and no frame runs before
    // the check, so the button must change by being told and not by looking again later.
    ads.RemoveAds();
    EXPECT_TRUE(removeAds.purchasedShown());
    services::AnalyticsService::setCurrent(nullptr);
}

struct DailyPacks {
    explicit DailyPacks(Level& level, int packs) {
        engine::GameObject& root = level.world.createObject("DailyChancePacks");
        root.setActive(false);
        engine::GameObject& timerObject = root.createChild("Timer");
        // The text child is made before the timer component, and both lie under the inactive root
        // until everything is assembled.
        timerObject.createChild("Text").addComponent<engine::Text>();
        timerObject.addComponent<IAP_Timer>()._timerId = IAP_TimerSaveId::DailyChancePackTimer;
        // Each temporary Offer is dropped at once and just the pointer to its bundle is kept; the
        // objects stay under the root. The first pack grants 10 diamonds and the second 20. Ids
        // are given for two packs.
        for (int i = 0; i < packs; ++i)
            bundles.push_back(Offer<BundlePackShopObj>(
                level, i == 0 ? ShopOfferId::DailyChancePack1 : ShopOfferId::DailyChancePack2, &root,
                BundleSetUp{{currency(ResourceSaveId::Diamond, 10 * (i + 1))}, false}).offer);
        // The controller comes last and the root is activated after it, so it finds the timer and
        // all the packs in place.
        controller = &root.addComponent<DailyChancePacksController>();
        root.setActive(true);
    }
    // An index is returned only when exactly one pack is active. None or several give -1, so a
    // check for pack 0 or 1 also proves that the others are hidden.
    int shown() const {
        int index = -1, count = 0;
        for (size_t i = 0; i < bundles.size(); ++i)
            if (bundles[i]->gameObject().activeSelf()) index = int(i), ++count;
        return count == 1 ? index : -1;
    }
    std::vector<BundlePackShopObj*> bundles;
    DailyChancePacksController* controller;
};

TEST(DailyChancePacksController, TheNextPackShowsTheMomentTheDayEndsWhilePlayingAndTheIndexWraps) {
    // The clock is fixed before the level is built, so the timer's first day starts at exactly
    // this moment.
    engine::SteeredWallClock clock(kDayStart);
    AdsLevel level("daily-packs");
    DailyPacks packs(level, 2);
    level.loop.runFrame();
    EXPECT_EQ(packs.shown(), 0);
    IAP_Timer* timer = level.world.findFirstObjectOfType<IAP_Timer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isTimerActive());
    packs.bundles[0]->gameObject().getComponentInChildren<engine::Button>()->onClick.invoke();
    EXPECT_EQ(packs.controller->curIndex(), 0) << "taking the pack does not move the rotation on";

    // One second before the end the first pack must still show, and at exactly 24 h the next one
    // does, so the end itself already belongs to the new day.
    engine::WallClock::steer(kDayStart + 24h - 1s);
    level.loop.runFrame();
    EXPECT_EQ(packs.shown(), 0);
    engine::WallClock::steer(kDayStart + 24h);
    level.loop.runFrame();
    EXPECT_EQ(packs.shown(), 1);
    EXPECT_TRUE(timer->isTimerActive()) << "the next day starts at once";
    // 48 h ends the second day only because that day began at 24 h. From index 1 the rotation goes
    // past the last of two packs and back to 0.
    engine::WallClock::steer(kDayStart + 48h);
    level.loop.runFrame();
    EXPECT_EQ(packs.shown(), 0) << "after the last pack the first comes again";
    EXPECT_EQ(packs.controller->curIndex(), 0);
}

// The first run's clock and level end with the block, and a new clock is set before the second
// level is built, so that level sees 30 h as the time from its very start.
TEST(DailyChancePacksController, ADayThatEndedWhileTheGameWasClosedMovesOnAtLaunch) {
    {
        engine::SteeredWallClock clock(kDayStart);
        AdsLevel level("daily-packs-closed");
        DailyPacks packs(level, 2);
        // The frames let the timer begin its day and get its end into the save, which is all the
        // next run has to go by.
        level.loop.runFrame();
        level.loop.runFrame();
    }
    // At 30 h the first day has been over for 6 h and a second full day has not passed, so the
    // rotation moves on by exactly one, from pack 0 to pack 1.
    engine::SteeredWallClock clock(kDayStart + 30h);
    AdsLevel level("daily-packs-closed", 0, Folder::Kept);
    DailyPacks packs(level, 2);
    level.loop.runFrame();
    level.loop.runFrame();
    EXPECT_EQ(packs.shown(), 1);
    EXPECT_EQ(packs.controller->curIndex(), 1);
}

}  // namespace
}  // namespace game::test
