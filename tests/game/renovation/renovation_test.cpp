// The renovation panel and its open button, on rooms built in code.
#include "tests/game/managers/level_fixture.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "game/core/general_save_tables.h"
#include "game/renovation/renovate_open_button.h"
#include "game/renovation/renovate_panel.h"
#include "game/rooms/room_save_table.h"
#include "game/rooms_scene/room.h"
#include "game/rooms_scene/room_so_finder.h"
#include "game/rooms_scene/rooms_manager.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Builds a room whose last unlock level is maxLevel, which is the level the panel treats as its
// maximum: with the default of 10, a room at level 9 still blocks renovation. The id is set before
// the level because saved room rows are looked up by id.
std::unique_ptr<RoomSO> roomRecord(RoomId id, int level, int maxLevel = 10) {
    auto so = std::make_unique<RoomSO>();
    so->roomId = id;
    so->_productionPlatformUnlockLevels = {5, maxLevel};
    so->setCurRoomLevel(level);
    return so;
}

// Holds a level together with the room records and the panel parts that the tests inspect. The
// build list matters: with a renovate index of 0 the level has level2 after it, while index 1 is
// already the last level, which the panel reports as coming soon.
struct RenovationLevel {
    explicit RenovationLevel(const std::string& name, double cash = 0, Folder folder = Folder::Fresh)
        : level(name, cash, folder) {
        // The start scenes and two levels, so the first level has a next one.
        for (const char* scene : {"sdk", "start", "level1", "level2"})
            level.scenes.addToBuildList({scene, {}, [](engine::World&, engine::Scene&, const std::any&) {}});
    }
    // Runs before the members are destroyed, so the finder lets go of the rooms while the records
    // still exist.
    ~RenovationLevel() { RoomSO_Finder::reset(); }

    // Builds the panel and stores its child objects in the fixture for later checks. The object is
    // inactive while the fields are filled, so the component is not brought to life with null
    // references. The final refresh settles what is shown at once, so a test can look at it
    // without running a frame. The panel receives plain pointers; the records stay owned by this
    // fixture.
    RenovatePanel& panel(std::vector<RoomSO*> rooms, float cost, bool comingSoon = false) {
        engine::GameObject& root = level.world.createObject("RenovatePanel");
        rewards = &root.createChild("Rewards");
        requirements = &root.createChild("Requirements");
        button = &root.createChild("Renovate").addComponent<engine::Button>();
        root.setActive(false);  // fields first, then creation, as a scene file does
        RenovatePanel& p = root.addComponent<RenovatePanel>();
        p.rewardLayout = rewards;
        p.renovateRequirements = requirements;
        p.renovateButton = button;
        p.renovateCost = cost;
        p.isComingSoon = comingSoon;
        p.SetRooms(std::move(rooms));
        root.setActive(true);
        p.RefreshRenovateState();
        return p;
    }

    // A record built here outlives the rooms of the level that listen to it.
    RoomSO* room(RoomId id, int level, int maxLevel = 10) {
        records.push_back(roomRecord(id, level, maxLevel));
        return records.back().get();
    }

    // Declared before the level because members are destroyed in reverse order: the world and its
    // rooms go first, and the records they point to go last. Swapping the two would leave rooms
    // with dangling pointers during teardown.
    std::vector<std::unique_ptr<RoomSO>> records;
    Level level;
    engine::GameObject* rewards = nullptr;
    engine::GameObject* requirements = nullptr;
    engine::Button* button = nullptr;
};

TEST(RenovatePanel, TheButtonShowsOnceEveryRoomIsAtItsMaximumAndReactsOnlyWithTheCashAtOpening) {
    RenovationLevel r("renovate-state", 999);
    RoomSO* a = r.room(RoomId::Room1, 10);
    RoomSO* b = r.room(RoomId::Room2, 9);
    RenovatePanel& panel = r.panel({a, b}, 1000);
    EXPECT_TRUE(r.rewards->activeSelf());
    EXPECT_FALSE(r.button->gameObject().activeSelf());
    EXPECT_TRUE(r.requirements->activeSelf());

    // Lifts the last room from 9 to 10, so both rooms now meet the condition and opening the panel
    // swaps the requirements for the button.
    b->setCurRoomLevel(10);
    panel.Open();
    EXPECT_TRUE(r.button->gameObject().activeSelf());
    EXPECT_FALSE(r.requirements->activeSelf());
    EXPECT_FALSE(r.button->interactable()) << "999 is less than the cost";
    r.level.setCash(1000);
    EXPECT_FALSE(r.button->interactable()) << "cash is checked at opening only";
    // Closing and opening again repeats the cash check. The cash now equals the cost, 1000 against
    // 1000, which is enough.
    panel.Close();
    panel.Open();
    EXPECT_TRUE(r.button->interactable());
}

// Covers both ways to be coming soon: in the first pass the panel is flagged so, in the second the
// flag is off but the renovate index leaves no next level. Cash and room level are sufficient in
// both passes, so nothing else can be what hides the button.
TEST(RenovatePanel, ComingSoonShowsNeitherRewardsNorButtonNorRequirements) {
    for (bool lastLevel : {false, true}) {
        RenovationLevel r("renovate-soon", 1e9);
        if (lastLevel)  // authored as renovating, but the build list ends with this level
            IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(1)).value = 1;
        RoomSO* a = r.room(RoomId::Room1, 10);
        RenovatePanel& panel = r.panel({a}, 10, !lastLevel);
        panel.Open();
        EXPECT_TRUE(panel.IsComingSoon()) << lastLevel;
        EXPECT_FALSE(r.rewards->activeSelf()) << lastLevel;
        EXPECT_FALSE(r.button->gameObject().activeSelf()) << lastLevel;
        EXPECT_FALSE(r.requirements->activeSelf()) << lastLevel;
    }
}

// The inner block plays the renovation and then destroys its level; the second level opens the
// same save folder. The first half therefore checks the live objects, and the second half checks
// what was actually saved.
TEST(RenovatePanel, RenovatingGrantsTheRewardsReleasesManagersAndStartsTheNextLevelWithoutCash) {
    {
        RenovationLevel r("renovate-run", 5000);
        RecordFinder<ManagerSO>::Records managers;
        managers.push_back(manager(ManagerId::EmmaTheCutter, ManagerTier::Rare));
        managers.push_back(manager(ManagerId::LiamTheDairyDynam, ManagerTier::Common));
        RecordFinder<ManagerSO>::setRecords(std::move(managers));
        ManagerSO* emma = ManagerSO_Finder::GetManagerSO(ManagerId::EmmaTheCutter);
        emma->AddCards(4);
        emma->setCurLevel(3);
        emma->setIsHired(true);
        ManagerSO_Finder::GetManagerSO(ManagerId::LiamTheDairyDynam)->setIsHired(true);
        // Creates the diamond row with amount 0, so the reward of 50 gives exactly 50 afterwards.
        ResourceSaveTable::Ins()->GetOrDefault(ResourceSaveId::Diamond,
                                              std::make_unique<ResourceSaveRow>(ResourceSaveId::Diamond, 0));
        RoomSO* a = r.room(RoomId::Room1, 10);
        RoomSO* b = r.room(RoomId::Room2, 10);
        // Gives the second room something to lose in every respect: unlocked, a hired manager and
        // a worker upgrade. Each of these is checked again after the renovation.
        b->setIsUnlocked(true);
        b->setHiredManagerId(ManagerId::EmmaTheCutter);
        b->roomSave().SetUpgradeLevel(RoomUpgradeType::Worker, 4);
        RenovatePanel& panel = r.panel({a, b}, 1000);
        // The first item pays out a resource, 50 diamonds. The second has its flag set and pays
        // manager cards: the 4 cards added above plus 2 make the 6 expected below.
        panel.items = {ChestItemData(false, ManagerId::None, ResourceSaveId::Diamond, 50),
                       ChestItemData(true, ManagerId::EmmaTheCutter, ResourceSaveId::Cash, 2)};
        panel.Open();
        ASSERT_TRUE(r.button->interactable());
        // The press does its work within the call, as the checks below follow without a frame in
        // between.
        r.button->onClick.invoke();

        EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)->value, 1);
        EXPECT_FALSE(emma->isHired());
        EXPECT_FALSE(ManagerSO_Finder::GetManagerSO(ManagerId::LiamTheDairyDynam)->isHired());
        // Only the hiring is undone. Level and cards belong to the manager and are carried into
        // the next level.
        EXPECT_EQ(emma->curLevel(), 3);
        EXPECT_EQ(emma->cardAmount(), 6);
        EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Diamond)->amount, 50);
        EXPECT_EQ(r.level.cash(), 0) << "4000 more than the cost is not carried over";
        // The next level numbers its rooms from Room1 again: nothing of these rooms carries over.
        EXPECT_EQ(a->curRoomLevel(), 1);
        EXPECT_EQ(b->curRoomLevel(), 1);
        EXPECT_FALSE(b->isUnlocked());
        EXPECT_EQ(b->hiredManagerId(), ManagerId::None);
        EXPECT_FALSE(b->roomSave().upgradeLevelsDict.has_value());
        bool reported = false;
        for (const SentEvent& e : r.level.sent) reported |= e.key.find("Renovate") != std::string::npos;
        EXPECT_TRUE(reported);
        r.level.loop.runFrame();
    }
    // Uses the same folder name with Folder::Kept, so the rows below are those written by the
    // first level. No room or manager records are built here, and the save tables are read
    // directly.
    RenovationLevel next("renovate-run", 0, Folder::Kept);
    EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount, 0);
    EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)->value, 1);
    RoomSaveRow* room2 = RoomSaveTable::Ins()->Get(RoomId::Room2);
    // A missing row must stop the test here, because the next lines dereference the pointer.
    ASSERT_NE(room2, nullptr);
    EXPECT_EQ(room2->curRoomLevel, 1);
    EXPECT_FALSE(room2->isUnlocked);
    ManagerSaveRow* emma = ManagerSaveTable::Ins()->Get(ManagerId::EmmaTheCutter);
    ASSERT_NE(emma, nullptr);
    EXPECT_FALSE(emma->isHired);
    EXPECT_TRUE(emma->isUnlocked);
    EXPECT_EQ(emma->level, 3);
    EXPECT_EQ(emma->cardAmount, 6);
}

// Adds the rooms, the open button and the panel to an existing level. Its pointers refer to
// objects in the world of that level, so they are valid only as long as the RenovationLevel is.
struct RoomsWithButton {
    explicit RoomsWithButton(RenovationLevel& r, std::vector<RoomSO*> records, bool comingSoon) {
        // The scene starts out not live, so the rooms get their records and the button gets its
        // dot before activateScene brings them all to life together.
        engine::Scene& scene = r.level.world.createScene("rooms", -1, engine::World::Live::No);
        engine::GameObject& rooms = r.level.world.createObjectIn(scene, "Rooms");
        rooms.addComponent<RoomsManager>();
        for (RoomSO* record : records) rooms.createChild("Room").addComponent<Room>().setRoomSO(*record);
        engine::GameObject& ui = r.level.world.createObjectIn(scene, "Open");
        ui.addComponent<engine::CanvasGroup>();
        dot = &ui.createChild("Dot");
        button = &ui.addComponent<RenovateOpenButton>();
        button->notificationDot = dot;
        r.level.world.activateScene(scene);
        r.panel(records, 10, comingSoon);
    }
    engine::GameObject* dot;
    RenovateOpenButton* button;
};

TEST(RenovateOpenButton, TheUpgradeThatBringsTheLastRoomToItsMaximumSwitchesTheDotOn) {
    RenovationLevel r("renovate-dot", 1e6);
    RoomSO* a = r.room(RoomId::Room1, 10);
    RoomSO* b = r.room(RoomId::Room2, 9);
    RoomsWithButton level(r, {a, b}, false);
    // Lets the components finish starting up, so the dot is known to be off because room b is at
    // 9, not because nothing has run yet.
    r.level.loop.runFrame();
    r.level.loop.runFrame();
    r.level.loop.runFrame();
    EXPECT_FALSE(level.button->isNotificationActive());
    EXPECT_FALSE(level.dot->activeSelf());
    // Goes from level 9 to 10, the maximum. The dot is checked without another frame, so the
    // upgrade itself has to notify the button.
    ASSERT_TRUE(b->Upgrade(false));
    EXPECT_TRUE(level.button->isNotificationActive());
    EXPECT_TRUE(level.dot->activeSelf());
}

TEST(RenovateOpenButton, ComingSoonKeepsTheDotOffWithEveryRoomAtItsMaximum) {
    RenovationLevel r("renovate-dot-soon", 1e6);
    RoomSO* a = r.room(RoomId::Room1, 10);
    RoomSO* b = r.room(RoomId::Room2, 10);
    RoomsWithButton level(r, {a, b}, true);
    for (int i = 0; i < 3; ++i) r.level.loop.runFrame();
    // Asks for the refresh directly, so the dot is off by decision and not merely because no event
    // arrived. Both rooms are at 10, which without the coming soon flag would switch it on.
    level.button->RefreshNotification();
    EXPECT_FALSE(level.button->isNotificationActive());
    EXPECT_FALSE(level.dot->activeSelf());
}

}  // namespace
}  // namespace game::test
