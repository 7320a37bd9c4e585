// Shop offers built in code on the level fixture.
#include "tests/game/shop/shop_fixture.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/iap_shop_obj.h"
#include "game/shop/iap_shop_panel.h"
#include "game/shop/star_pack.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {


// The button is not passed to the offer, so the clicks in the test count only because the offer
// hooks up the button by itself. The constructor runs one frame before a test looks at the offer.
struct GemOffer {
    explicit GemOffer(Level& level) {
        engine::GameObject& root = level.world.createObject("GemPack");
        button = &root.createChild("Take").addComponent<engine::Button>();
        root.setActive(false);
        offer = &root.addComponent<GemShopObj>();
        offer->_offerId = ShopOfferId::GemPack2;
        offer->_gemAmount = 120;
        offer->_amountText = &root.createChild("Amount").addComponent<engine::Text>();
        root.setActive(true);
        level.loop.runFrame();
    }
    engine::Button* button;
    GemShopObj* offer;
};

// Two clicks grant 120 each on top of 3, hence 243. Taking the pack sets the purchased flag, but
// the flag does not block the next taking.
TEST(GemShopObj, EveryTakingGrantsItsDiamondsAndARelaunchGrantsNothing) {
    {
        Level level("gem-pack");
        setAmount(ResourceSaveId::Diamond, 3);
        GemOffer gems(level);
        EXPECT_EQ(gems.offer->_amountText->text(), "X120");
        gems.button->onClick.invoke();
        gems.button->onClick.invoke();
        EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 243);
        EXPECT_TRUE(gems.offer->isPurchased());
        EXPECT_TRUE(gems.button->interactable()) << "a diamond pack can be taken again";
        level.loop.runFrame();
    }
    Level level("gem-pack", 0, Folder::Kept);
    // Building the offer over a save that already marks it as purchased must not pay out again,
    // which would give 363.
    GemOffer gems(level);
    level.loop.runFrame();
    EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 243);
    EXPECT_TRUE(IAP_ShopSaveTable::Ins()->isPurchased(ShopOfferId::GemPack2));
}

// No frame is run here, unlike in GemOffer, so the cost text and the button sprite that the test
// reads next must be set by activation alone.
struct StarOffer {
    explicit StarOffer(Level& level, int cost, int stars) {
        engine::GameObject& root = level.world.createObject("StarPack");
        buy = &root.createChild("Buy").addComponent<engine::Button>();
        buyImage = &buy->gameObject().addComponent<engine::Image>();
        root.setActive(false);
        pack = &root.addComponent<StarPack>();
        pack->_buyButton = buy;
        pack->_normalButtonImage = "sprites/button_rounded.png";
        pack->_grayoutButtonImage = "sprites/button_circle.png";
        pack->_costAmount = cost;
        pack->_starAmount = stars;
        pack->_costText = &root.createChild("Cost").addComponent<engine::Text>();
        root.setActive(true);
    }
    engine::Button* buy;
    engine::Image* buyImage;
    StarPack* pack;
};

// The boundary case: 40 diamonds against a cost of 40 are enough, leaving 0 diamonds and 2 + 25 =
// 27 stars. The button must turn grey within the same click, as no frame runs in between.
TEST(StarPack, BuyingWithExactlyItsCostLeavesNoDiamondsAndGreysTheButtonOut) {
    Level level("star-pack");
    setAmount(ResourceSaveId::Diamond, 40);
    setAmount(ResourceSaveId::Star, 2);
    StarOffer star(level, 40, 25);
    EXPECT_EQ(star.pack->_costText->text(), "40");
    EXPECT_EQ(star.buyImage->sprite, "sprites/button_rounded.png");
    star.buy->onClick.invoke();
    EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 0);
    EXPECT_EQ(amountOf(ResourceSaveId::Star), 27);
    EXPECT_EQ(star.buyImage->sprite, "sprites/button_circle.png");
    // back() on an empty vector is undefined, so the test has to stop here if nothing was sent.
    // The key carries the stars gained, 25, and not the cost.
    ASSERT_FALSE(level.sent.empty());
    EXPECT_EQ(level.sent.back().key, "IAP_v0:Star_25");

    star.buy->onClick.invoke();  // not enough now: nothing changes
    EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 0);
    EXPECT_EQ(amountOf(ResourceSaveId::Star), 27);
}

// The open button is not told which panel it serves; it is added once the panel exists and is
// active.
TEST(IAP_ShopPanel, OpeningAndClosingAreReportedAndTheOpenButtonHidesMeanwhile) {
    Level level("shop-panel");
    engine::GameObject& root = level.world.createObject("Shop");
    engine::Button* close = &root.createChild("Close").addComponent<engine::Button>();
    root.setActive(false);
    IAP_ShopPanel& panel = root.addComponent<IAP_ShopPanel>();
    panel._closeButton = close;
    root.setActive(true);
    engine::GameObject& openObject = level.world.createObject("ShopButton");
    engine::Button& open = openObject.addComponent<engine::Button>();
    openObject.addComponent<IAP_ShopPanelOpenButton>();
    // Events sent while the level was being set up are left out of the comparison.
    size_t before = level.sent.size();
    open.onClick.invoke();
    EXPECT_TRUE(panel.isOpen);
    EXPECT_FALSE(openObject.activeSelf());
    close->onClick.invoke();
    EXPECT_FALSE(panel.isOpen);
    EXPECT_TRUE(openObject.activeSelf());
    std::vector<std::string> keys;
    // Twelve characters is the length of IAP_v0:Close, so whatever follows it is cut off.
    // IAP_v0:Open has eleven, so a suffix on that key would still show and fail the comparison.
    for (size_t i = before; i < level.sent.size(); ++i) keys.push_back(level.sent[i].key.substr(0, 12));
    EXPECT_EQ(keys, (std::vector<std::string>{"IAP_v0:Open", "IAP_v0:Close"}));
}

}  // namespace
}  // namespace game::test
