// The free shop chest: two openings a day, then a one-day lock on the wall clock.
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/shop/shop_fixture.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/iap_chest.h"
#include "game/shop/iap_chest_panel.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using namespace std::chrono_literals;
// The instant is fixed, and later parts of the test add 23 h or 24 h + 1 s to it, so the age of
// the lock is exact and does not depend on the real clock.
const engine::WallClock::TimePoint kMorning{std::chrono::seconds(1780300800)};

// Both ends of the range are 4, which takes chance out of the draw: the two openings must bring
// the diamonds from 0 to 4 and then to 8.
IAP_ChestSO freeChest() {
    IAP_ChestSO so;
    so.tier = "Common";
    so.isRewarded = true;
    IAP_ChestResourceData diamonds;
    diamonds.resourceId = ResourceSaveId::Diamond;
    diamonds.amountRange = {4, 4};
    so.chestResources = {diamonds};
    return so;
}

// Wires a chest and its panel in the level's world. The pointers refer to objects of that world,
// so declare the struct after its level and do not use it once the level is gone.
struct FreeChestShop {
    explicit FreeChestShop(Level& level, const IAP_ChestSO& record) {
        // The draw looks for a manager even when an entry is a currency, so the finder gets a
        // record before the chest can be opened.
        RecordFinder<ManagerSO>::Records managers;
        managers.push_back(manager(ManagerId::EthanTheOrchardMaster, ManagerTier::Common));
        RecordFinder<ManagerSO>::setRecords(std::move(managers));
        engine::GameObject& panelObject = level.world.createObject("ChestPanel");
        buy = &panelObject.createChild("Buy").addComponent<engine::Button>();
        buyImage = &buy->gameObject().addComponent<engine::Image>();
        timerView = &panelObject.createChild("Timer");
        // The object stays off while the component is added and wired, so that whatever runs on
        // activation finds its fields set. The chest below follows the same order.
        panelObject.setActive(false);
        panel = &panelObject.addComponent<IAP_ChestPanel>();
        panel->_buyButton = buy;
        panel->_timerParent = timerView;
        panel->_normalButtonImage = "normal";
        panel->_grayoutButtonImage = "grey";
        panelObject.setActive(true);

        engine::GameObject& chestObject = level.world.createObject("Chest");
        shopButton = &chestObject.createChild("Open").addComponent<engine::Button>();
        shopImage = &shopButton->gameObject().addComponent<engine::Image>();
        engine::GameObject& timerObject = chestObject.createChild("Timer");
        timerObject.createChild("Text").addComponent<engine::Text>();
        timerObject.setActive(false);
        timerObject.addComponent<IAP_Timer>()._timerId = IAP_TimerSaveId::CommonChestTimer;
        chestObject.setActive(false);
        chest = &chestObject.addComponent<IAP_Chest>();
        chest->SetChest(record);
        chest->_buyButton = shopButton;
        chest->_normalButtonImage = "normal";
        chest->_grayoutButtonImage = "grey";
        chestObject.setActive(true);
    }
    // The fixture does not assign chest->timer itself, so call this after the chest has been
    // activated.
    bool timerShown() const { return chest->timer->gameObject().activeSelf(); }

    engine::Button* buy;
    engine::Image* buyImage;
    engine::GameObject* timerView;
    IAP_ChestPanel* panel;
    engine::Button* shopButton;
    engine::Image* shopImage;
    IAP_Chest* chest;
};

TEST(IAP_Chest, AFreeChestOpensTwiceThenLocksForADayAlsoAcrossARestart) {
    const IAP_ChestSO record = freeChest();
    {
        // Declared before the level, so the steered time is in place when the level is built and
        // lasts until it is destroyed.
        engine::SteeredWallClock clock(kMorning);
        AdsLevel level("free-chest");
        // amountOf() dereferences the row it gets, so the row must exist before the first read,
        // even for a balance of 0.
        setAmount(ResourceSaveId::Diamond, 0);
        FreeChestShop shop(level, record);
        level.loop.runFrame();
        EXPECT_FALSE(shop.timerShown());
        EXPECT_EQ(shop.chest->priceText(), "FREE");

        // Without fill, and with a video closed before its end, nothing opens.
        level.mediation.rewardedReady = false;
        shop.shopButton->onClick.invoke();
        shop.buy->onClick.invoke();
        level.mediation.rewardedReady = true;
        level.mediation.rewardedShow = FakeMediation::Show::Fail;
        shop.buy->onClick.invoke();
        // One failure comes from the missing fill, the other from the show that failed.
        EXPECT_EQ(level.sentCount("AD_v0:RW:RewardedChest:Fail"), 2);
        EXPECT_EQ(shop.chest->shownCount(), 0);
        EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 0);
        EXPECT_TRUE(shop.panel->isOpen) << "the panel stays for another try";

        level.mediation.rewardedShow = FakeMediation::Show::Success;
        shop.buy->onClick.invoke();
        EXPECT_EQ(level.sentCount("AD_v0:RW:RewardedChest:Success"), 1);
        EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 4);
        EXPECT_FALSE(shop.panel->isOpen);
        EXPECT_FALSE(shop.timerShown());
        shop.shopButton->onClick.invoke();
        shop.buy->onClick.invoke();
        EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 8);
        EXPECT_TRUE(shop.timerShown());
        EXPECT_EQ(shop.shopImage->sprite, "grey");
        shop.shopButton->onClick.invoke();
        EXPECT_TRUE(shop.timerView->activeSelf());
        EXPECT_EQ(shop.buyImage->sprite, "grey");
        shop.buy->onClick.invoke();  // locked: no video is asked for
        // Three shows: the one that failed and the two that succeeded. The attempt without fill
        // and the press on the locked button add none.
        EXPECT_EQ(level.mediation.rewardedShows, 3);
        EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 8);
        level.loop.runFrame();
        EXPECT_TRUE(shop.chest->timer->isTimerActive());
    }
    {
        // One hour of the day is left. The kept folder hands the saved lock to a newly built shop.
        engine::SteeredWallClock clock(kMorning + 23h);
        Level level("free-chest", 0, Folder::Kept);
        FreeChestShop shop(level, record);
        level.loop.runFrame();
        EXPECT_TRUE(shop.timerShown()) << "still locked after a restart";
        EXPECT_EQ(shop.shopImage->sprite, "grey");
    }
    engine::SteeredWallClock clock(kMorning + 24h + 1s);
    Level level("free-chest", 0, Folder::Kept);
    FreeChestShop shop(level, record);
    // The panel is opened before the first frame, so the frame that ends the lock must also
    // refresh a panel already on screen, both its button sprite and its timer view.
    shop.shopButton->onClick.invoke();
    EXPECT_EQ(shop.buyImage->sprite, "grey");
    level.loop.runFrame();  // the lock ran out while the game was closed: it ends now
    // The count is back at 0, so the ended lock leaves no trace of the two earlier openings.
    EXPECT_EQ(shop.chest->shownCount(), 0);
    EXPECT_FALSE(shop.timerShown());
    EXPECT_EQ(shop.shopImage->sprite, "normal");
    EXPECT_EQ(shop.buyImage->sprite, "normal");
    EXPECT_FALSE(shop.timerView->activeSelf());
}

}  // namespace
}  // namespace game::test
