// The chest opening screen and the level chest, built in code on the level fixture (no tween
// runner: the opening animation completes at once and views appear at their final scale).
#include "tests/game/shop/shop_fixture.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/ui_types.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/general_save_tables.h"
#include "game/shop/chest_3d.h"
#include "game/shop/iap_chest_item.h"
#include "game/shop/iap_chest_open_panel.h"
#include "game/shop/shop_types.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {


// The screen with a title, chest image, next text and an items parent, showing the game's own
// item template.
struct OpeningScreen {
    explicit OpeningScreen(Level& level) {
        // The static's initializer runs on the first construction only, so the types are
        // registered once per process however many screens are built. The item template comes from
        // a file, and its component types have to be known before the panel creates an item from
        // it.
        static const bool registered = [] {
            engine::registerUiTypes();
            registerShopComponents();
            return true;
        }();
        (void)registered;
        engine::GameObject& root = level.world.createObject("ChestOpenPanel");
        title = &root.createChild("Title");
        icon = &root.createChild("Chest").addComponent<engine::Image>();
        next = &root.createChild("Next").addComponent<engine::Text>();
        items = &root.createChild("Items");
        panel = &root.addComponent<IAP_ChestOpenPanel>();
        panel->_title = title;
        panel->_chestIcon = icon;
        panel->_nextText = next;
        panel->_chestItemsParent = items;
        panel->_chestItem_PRF = engine::TemplateRef("templates/shop/ChestItem.template.json");
    }
    // Texts come in the panel's own order of shown items, so comparing the whole list checks which
    // items are visible, their order and their number.
    std::vector<std::string> shownAmounts() const {
        std::vector<std::string> out;
        for (IAP_ChestItem* item : panel->shownItems()) out.push_back(item->_amountText->text());
        return out;
    }
    // One axis is read for the whole scale: 1.5 for an item shown alone, 1 when all are shown
    // together.
    std::vector<float> shownScales() const {
        std::vector<float> out;
        for (IAP_ChestItem* item : panel->shownItems()) out.push_back(item->transform().localScale().x);
        return out;
    }
    // The level's world owns these objects. The screen just points at them, so it must not be used
    // after its level is gone.
    engine::GameObject* title;
    engine::Image* icon;
    engine::Text* next;
    engine::GameObject* items;
    IAP_ChestOpenPanel* panel;
};

// Press and release each get a frame of their own, so the game sees the button go down and then
// up, and the next call counts as a new press. One tap therefore takes two frames.
void tap(Level& level) {
    level.input.queuePointerButton(engine::PointerButton::Primary, true);
    level.loop.runFrame();
    level.input.queuePointerButton(engine::PointerButton::Primary, false);
    level.loop.runFrame();
}

TEST(IAP_ChestOpenPanel, GrantsEverythingAtOnceThenShowsOnePerTapThenAllThenCloses) {
    Level level("chest-opening");
    // Starting from zero makes each amount read later equal to what the chest granted.
    setAmount(ResourceSaveId::Cash, 0);
    setAmount(ResourceSaveId::Diamond, 0);
    setAmount(ResourceSaveId::Star, 0);
    OpeningScreen screen(level);
    int ended = 0;
    screen.panel->ShowChestItems("sprites/room.png",
                                 {ChestItemData(false, ManagerId::None, ResourceSaveId::Cash, 100),
                                  ChestItemData(false, ManagerId::None, ResourceSaveId::Diamond, 5),
                                  ChestItemData(false, ManagerId::None, ResourceSaveId::Star, 7)},
                                 [&] { ++ended; });
    // Everything is granted inside the call, before the first tap; the taps below just page
    // through what the player already has.
    EXPECT_EQ(amountOf(ResourceSaveId::Cash), 100);
    EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 5);
    EXPECT_EQ(amountOf(ResourceSaveId::Star), 7);
    EXPECT_TRUE(screen.panel->isOpen);
    EXPECT_EQ(screen.icon->sprite, "sprites/room.png");

    // The animation ended: the first item, alone, at 1.5.
    EXPECT_FALSE(screen.icon->gameObject().activeSelf());
    EXPECT_EQ(screen.shownAmounts(), (std::vector<std::string>{"X100"}));
    EXPECT_EQ(screen.shownScales(), (std::vector<float>{1.5f}));
    EXPECT_EQ(screen.next->text(), "Next");
    EXPECT_FALSE(screen.title->activeSelf());
    // Three items take four taps. The first item is up already, two taps bring X5 and X7, the
    // third shows all of them together, and the fourth closes the screen and runs the callback.
    tap(level);
    EXPECT_EQ(screen.shownAmounts(), (std::vector<std::string>{"X5"}));
    tap(level);
    EXPECT_EQ(screen.shownAmounts(), (std::vector<std::string>{"X7"}));
    EXPECT_EQ(screen.shownScales(), (std::vector<float>{1.5f}));
    tap(level);
    EXPECT_EQ(screen.shownAmounts(), (std::vector<std::string>{"X100", "X5", "X7"}));
    EXPECT_EQ(screen.shownScales(), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(screen.next->text(), "Tap To Continue");
    EXPECT_TRUE(screen.title->activeSelf());
    EXPECT_EQ(ended, 0);
    tap(level);
    EXPECT_FALSE(screen.panel->isOpen);
    EXPECT_EQ(ended, 1);
    tap(level);
    EXPECT_EQ(ended, 1) << "a closed screen takes no taps";
    EXPECT_EQ(amountOf(ResourceSaveId::Cash), 100) << "presenting grants nothing more";
}

// Two runs share one save folder. The inner block ends the first level before the second opens the
// same folder, so what the second run knows about the chest can come only from the save.
TEST(Chest3D, ATappedLevelChestOpensOnceAndIsGoneAfterARestart) {
    {
        Level level("level-chest");
        setAmount(ResourceSaveId::Diamond, 0);
        OpeningScreen screen(level);
        engine::GameObject& object = level.world.createObject("Chest");
        Chest3D& chest = object.addComponent<Chest3D>();
        chest._saveId = BoolSaveId::Level1SecondChest3D;
        chest._items = {ChestItemData(false, ManagerId::None, ResourceSaveId::Diamond, 12)};
        int claims = 0, closes = 0;
        auto c1 = chest.onClaim.connect([&] { ++claims; });
        auto c2 = chest.onChestPanelClose.connect([&] { ++closes; });
        // The handle reads as empty once the object is destroyed, whereas the plain reference
        // would dangle, so the later check goes through the handle.
        engine::Handle<engine::GameObject> handle(object);
        // Both taps come before any frame, while the chest still exists, so it has to remember by
        // itself that it was opened: 12 diamonds, not 24.
        chest.OnTapped();
        chest.OnTapped();
        EXPECT_EQ(claims, 1);
        EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 12);
        // The chest is hidden at once but lives until the screen closes, so it can still report
        // the close to its listeners.
        EXPECT_FALSE(object.activeSelf());
        // Two taps are enough for a single item: one to go past it, one to close.
        tap(level);
        tap(level);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(handle.get()) << "the chest is destroyed when the screen closes";
        // The connections are cut before the counters their lambdas refer to go out of scope.
        c1.disconnect();
        c2.disconnect();
    }
    // The same name with the folder kept continues the first run's save.
    Level level("level-chest", 0, Folder::Kept);
    engine::GameObject& object = level.world.createObject("Chest");
    engine::Handle<engine::GameObject> handle(object);
    Chest3D& chest = object.addComponent<Chest3D>();
    chest._saveId = BoolSaveId::Level1SecondChest3D;
    // A chest that knows its id only after creation (as code-built ones do) checks again.
    chest.onCreate();
    level.loop.runFrame();
    EXPECT_FALSE(handle.get());
    // The 12 diamonds come from the save; the opened chest grants nothing at the second launch.
    EXPECT_EQ(amountOf(ResourceSaveId::Diamond), 12);
}

}  // namespace
}  // namespace game::test
