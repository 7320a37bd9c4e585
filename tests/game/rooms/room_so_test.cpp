/*
 * Checks the rules of a single room and its upgrades: prices, platform counts, unlocking,
 * upgrading, hiring and saving. The rooms are built in code, and each test first creates a Level,
 * which supplies the cash, the save tables and the list of sent events. Progress is stored in a
 * save row chosen by the room's id, which a room shares with its upgrades. Purchase tests
 * therefore look at the return value, the cash, the saved state and the events together, as a
 * refusal must leave them all unchanged.
 */
#include "tests/game/rooms/room_fixture.h"

#include "engine/log/log.h"
#include "game/analytics/progression_events.h"
#include "game/rooms/double_income_query.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

// Uses one starting number for both prices, so at level 1 the sell price and the upgrade cost
// round to the same value. The growth and tier factors keep their defaults. With the default
// unlock level of 10, the second platform does not enter the sell price before level 9.
RoomSO formulaRoom(int initialSellPrice, int rollDigit, std::vector<int> platformLevels = {10}) {
    RoomSO room;
    room.roomId = RoomId::Room1;
    room.useFormula = true;
    room.rollDigit = rollDigit;
    room._initialProductSellPrice = initialSellPrice;
    room._initialUpgradeCost = initialSellPrice;
    room._productionPlatformUnlockLevels = std::move(platformLevels);
    return room;
}

TEST(RoomSO, ARoomThatCostsNothingCountsAsUnlockedWhateverItsSavedFlagSays) {
    Level level("free-room");
    RoomSO free;
    free.roomId = RoomId::Room1;
    free.unlockCost = 0;
    // isUnlocked() returns the saved flag alone, while IsUnlocked() also accepts a room whose cost
    // is 0. The paid room shows that the flag still decides when there is a cost.
    EXPECT_FALSE(free.isUnlocked());
    EXPECT_TRUE(free.IsUnlocked());

    RoomSO paid;
    paid.roomId = RoomId::Room2;
    paid.unlockCost = 50;
    EXPECT_FALSE(paid.IsUnlocked());
    paid.setIsUnlocked(true);
    EXPECT_TRUE(paid.IsUnlocked());
}

TEST(RoomSO, AFreshSaveGivesLevelOneEveryUpgradeAtItsFirstStepAndNoManager) {
    Level level("fresh-save");
    RoomSO room;
    room.roomId = RoomId::Room3;
    room._roomUpgrades.push_back(upgrade(RoomId::Room3, RoomUpgradeType::Worker, {{10, 1}, {20, 2}}));
    room._roomUpgrades.push_back(upgrade(RoomId::Room3, RoomUpgradeType::Tools, {{10, 4.5f}, {20, 3}}));

    EXPECT_EQ(room.curRoomLevel(), 1);
    EXPECT_EQ(room.hiredManagerId(), ManagerId::None);
    EXPECT_EQ(room.hiredManagerSO(), nullptr);
    // Must come before the first GetRoomUpgrades(), because the levels are filled in by using the
    // upgrades.
    EXPECT_FALSE(room.roomSave().upgradeLevelsDict.has_value()) << "the upgrade levels are absent at first";

    // Cleared so that the check after the loop sees only what reading the upgrades does to it.
    SaveTableManager::Ins()->saveData = false;
    for (RoomUpgrade& u : room.GetRoomUpgrades()) {
        EXPECT_EQ(u._curLevel(), 1);
        EXPECT_EQ(u.GetCurUpData(), &u.upgradesAr[0]);
    }
    EXPECT_FALSE(SaveTableManager::Ins()->saveData) << "filling in the upgrade levels raises no alert";
    // The duration is the value of the current Tools step, here the first one, {10, 4.5}.
    EXPECT_FLOAT_EQ(room.GetProductionDur(), 4.5f);
    // Compares addresses, not contents: a change made through an upgrade must show up in the
    // room's own row.
    EXPECT_EQ(&room.roomSave(), &room.GetRoomUpgrades()[0].roomSave()) << "room and upgrades share one row";
}

TEST(RoomSO, FormulaPricesRoundToTheRollDigitWithHalvesGoingToTheEvenNeighbour) {
    Level level("rounding");
    struct Case {
        int initial;
        int rollDigit;
        // 125 by 10 is 12.5 and goes down to 12, while 135 by 10 is 13.5 and goes up to 14. 5000
        // by 10000 is exactly 0.5 and goes to the even 0, but 15000 is 1.5 and goes to 2. A roll
        // digit of 0 leaves the price as it is.
        double expected;
    } cases[] = {{125, 10, 120}, {135, 10, 140},   {125, 0, 125},    {115, 10, 120},
                 {25, 10, 20},   {4999, 10000, 0}, {5000, 10000, 0}, {15000, 10000, 20000}};
    for (const Case& c : cases) {
        RoomSO room = formulaRoom(c.initial, c.rollDigit);
        EXPECT_EQ(room.GetCurSellPrice(), c.expected) << c.initial << " by " << c.rollDigit;
        EXPECT_EQ(room.GetUpgradeCost(), c.expected) << c.initial << " by " << c.rollDigit;
    }

    RoomSO unrounded = formulaRoom(125, 0);
    // At level 2 the growth is applied once, and no second platform is near, so the sell price is
    // just the factor times 125 and can be compared exactly.
    unrounded.setCurRoomLevel(2);
    // The growth factor is a float widened to double: 1.08f is not 1.08.
    EXPECT_EQ(unrounded.GetCurSellPrice(), double(1.08f) * 125);
    EXPECT_NE(unrounded.GetCurSellPrice(), 135.0);
    EXPECT_EQ(unrounded.GetUpgradeCost(), double(1.2f) * 125);
}

TEST(RoomSO, ARoomSellsAtTheNextLevelsPlatformCountWhileTheSceneShowsTheCurrentOne) {
    Level level("platforms");
    RoomSO room = formulaRoom(100, 0, {5, 10});
    // Switches the growth off, so each change in the sell price comes from the platform count
    // alone.
    room._sellPriceFactor = 1;
    struct Row {
        int level;
        double sellPrice;
        int platformsShown;
        int nextUnlock;
        int prevUnlock;
        // At level 4 the next level opens the second platform, so the price is already 200 while
        // one platform is shown. Level 9 likewise sells at 400 with two shown. Before the first
        // unlock the previous level reads 1, and at the top level the next one stays at 10 instead
        // of running past the list.
        bool max;
    } rows[] = {{1, 100, 1, 5, 1, false},  {3, 100, 1, 5, 1, false},  {4, 200, 1, 5, 1, false},
                {5, 200, 2, 10, 5, false}, {9, 400, 2, 10, 5, false}, {10, 400, 3, 10, 5, true}};
    for (const Row& r : rows) {
        room.setCurRoomLevel(r.level);
        EXPECT_EQ(room.GetCurSellPrice(), r.sellPrice) << "level " << r.level;
        EXPECT_EQ(room.GetCurProductionPlatformCount(), r.platformsShown) << "level " << r.level;
        EXPECT_EQ(room.curProdPlatformUnlockLevel(), r.nextUnlock) << "level " << r.level;
        EXPECT_EQ(room.prevProdPlatformUnlockLevel(), r.prevUnlock) << "level " << r.level;
        EXPECT_EQ(room.IsMax(), r.max) << "level " << r.level;
    }
}

TEST(RoomSO, TablePricesAreReadByLevelAndAShortTableIsReportedNotOverrun) {
    Level level("tables");
    // useFormula is left at its default, which reads the tables. The id is not set either, and the
    // log line below names it as Room1.
    RoomSO room;
    room.sellAr = {12.5, 30};
    room.upgradeAr = {100};
    room._productionPlatformUnlockLevels = {3};
    EXPECT_EQ(room.GetCurSellPrice(), 12.5) << "table prices are not rounded";
    EXPECT_EQ(room.GetUpgradeCost(), 100);

    engine::LogCapture log;
    // Level 3 needs the third entry, but sellAr has two. The last one, 30, is returned and the gap
    // is logged.
    room.setCurRoomLevel(3);
    EXPECT_EQ(room.GetCurSellPrice(), 30);
    EXPECT_TRUE(log.contains("RoomSO of id Room1 has no sellAr entry for level 3"));
}

// Carries just the flag that the query reads, so the test can switch the offer without the real
// one.
struct FakeDoubleIncomeOffer : engine::Component {
    bool isRwActive = false;
};

TEST(RoomSO, DoubleIncomeDoublesTheSellPriceInsideTheRoundingAndNotTheUpgradeCost) {
    Level level("double-income");
    // 65 by 10 is 6.5, which rounds to 6 and gives 60. Doubling after the rounding would give 120,
    // but doubling before it gives 130, which is already a multiple of 10.
    RoomSO formula = formulaRoom(65, 10);
    RoomSO table;
    table.roomId = RoomId::Room2;
    table.sellAr = {7.5};
    table.upgradeAr = {40};
    EXPECT_EQ(formula.GetCurSellPrice(), 60) << "no offer in the scene: not active";

    auto& offer = level.world.createObject("DoubleIncomeRewarded").addComponent<FakeDoubleIncomeOffer>();
    DoubleIncomeQuery::setOffer(offer);
    EXPECT_EQ(formula.GetCurSellPrice(), 60);
    offer.isRwActive = true;
    EXPECT_EQ(formula.GetCurSellPrice(), 130) << "130 / 10 = 13, not 2 x round(6.5)";
    EXPECT_EQ(table.GetCurSellPrice(), 15);
    EXPECT_EQ(formula.GetUpgradeCost(), 60);
    EXPECT_EQ(table.GetUpgradeCost(), 40);

    // The destroyed object is flushed at once, as no frame runs here to do it before the price is
    // read again.
    level.world.destroy(offer.gameObject());
    level.world.flushDestroyed();
    EXPECT_EQ(formula.GetCurSellPrice(), 60) << "once the offer is gone the answer is not active";
}

TEST(RoomSO, UnlockingPaysTheUnlockCostOnceAffordableAndReportsTheRoom) {
    // One short of the cost of 100, to test the boundary: the refused unlock must leave the flag,
    // the cash, the signal and the events untouched.
    Level level("unlock", 99);
    RoomSO room;
    room.roomId = RoomId::Room2;
    room.unlockCost = 100;
    int unlocks = 0;
    auto c = room.onUnlock.connect([&] { ++unlocks; });

    EXPECT_FALSE(room.Unlock(true));
    EXPECT_FALSE(room.IsUnlocked());
    EXPECT_EQ(level.cash(), 99);
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(level.sent.empty());

    level.setCash(150);
    EXPECT_TRUE(room.Unlock(true));
    EXPECT_TRUE(room.IsUnlocked());
    // 150 less the cost of 100.
    EXPECT_EQ(level.cash(), 50);
    EXPECT_EQ(unlocks, 1);
    ASSERT_EQ(level.sent.size(), 1u);
    // The doubled word is right: the key's own "Room" is followed by the id's name, Room2.
    EXPECT_EQ(level.sent[0].key, "Progression_v0:Unlock_RoomRoom2");
    EXPECT_EQ(level.sent[0].value, ProgressionEvents::Ins()->playDuration());

    // The room is already open at this point; the call still succeeds and takes nothing.
    EXPECT_TRUE(room.Unlock(false)) << "a free unlock needs no cash";
    EXPECT_EQ(level.cash(), 50);
    c.disconnect();
}

TEST(RoomSO, ALevelBoughtWithCashReportsCoinAndOneGrantedWithoutCostReportsRW) {
    Level level("room-upgrade", 1000);
    // A starting cost of 100 by 10 stays 100, so the first upgrade takes the cash from 1000 to
    // 900.
    RoomSO room = formulaRoom(100, 10);
    room.roomId = RoomId::Room4;
    int upgrades = 0;
    auto c = room.onUpgrade.connect([&] { ++upgrades; });

    EXPECT_TRUE(room.Upgrade(true));
    EXPECT_EQ(level.cash(), 900);
    EXPECT_TRUE(room.Upgrade(false));
    EXPECT_EQ(level.cash(), 900);
    EXPECT_EQ(room.curRoomLevel(), 3);
    EXPECT_EQ(upgrades, 2);
    ASSERT_EQ(level.sent.size(), 2u);
    // The number in the key is the level reached, not the one left: 2 after the first upgrade and
    // 3 after the second.
    EXPECT_EQ(level.sent[0].key, "Progression_v0:RoomUpg_RRoom4:2:Coin");
    EXPECT_EQ(level.sent[1].key, "Progression_v0:RoomUpg_RRoom4:3:RW");

    // Set from the current cost, so the refusal is tested exactly one below the price, whatever
    // level 3 costs.
    level.setCash(room.GetUpgradeCost() - 1);
    EXPECT_FALSE(room.Upgrade(true));
    EXPECT_EQ(room.curRoomLevel(), 3);
    c.disconnect();
}

TEST(RoomUpgrade, AnUpgradeAtItsLastStepRefusesEvenWithoutCost) {
    Level level("last-step", 1000);
    RoomSO room;
    room.roomId = RoomId::Room1;
    // A step's cost is the price of leaving it: the first upgrade pays the 300 of step one. The
    // last step costs 0, so the later refusals cannot come from a lack of cash, only from there
    // being no next step.
    room._roomUpgrades.push_back(upgrade(RoomId::Room1, RoomUpgradeType::Tools, {{300, 3}, {0, 2}}));
    RoomUpgrade& tools = *room.GetRoomUpgradeOfType(RoomUpgradeType::Tools);
    int raised = 0;
    auto c = tools.onUpgrade.connect([&] { ++raised; });

    EXPECT_TRUE(tools.Upgrade(true));
    EXPECT_EQ(level.cash(), 700);
    EXPECT_TRUE(tools.IsMax());
    EXPECT_FLOAT_EQ(room.GetProductionDur(), 2);
    EXPECT_FALSE(tools.Upgrade(false));
    EXPECT_FALSE(tools.Upgrade(true));
    EXPECT_EQ(tools._curLevel(), 2);
    // The two refused calls add neither a signal nor an event to those of the one upgrade that
    // went through.
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(level.sent.size(), 1u);
    EXPECT_EQ(level.sent[0].key, "Progression_v0:Upg_RRoom1_Tools:2");
    c.disconnect();
}

TEST(RoomUpgrade, AnUpgradeThePlayerCannotPayForChangesNothing) {
    Level level("cannot-pay", 299);
    // Used without a room: its own roomId is enough to find the save row that holds its level.
    RoomUpgrade shoes = upgrade(RoomId::Room1, RoomUpgradeType::Shoes, {{300, 2}, {500, 3}, {0, 4}});
    EXPECT_FALSE(shoes.CanAfford());
    EXPECT_FALSE(shoes.Upgrade(true));
    EXPECT_EQ(shoes._curLevel(), 1);
    EXPECT_EQ(level.cash(), 299);
    EXPECT_TRUE(level.sent.empty());
    // Three steps have the indexes 0 to 2, so -1 and 3 are the nearest ones outside, and both give
    // null.
    EXPECT_EQ(shoes.GetUpgradeAtIndex(-1), nullptr);
    EXPECT_EQ(shoes.GetUpgradeAtIndex(3), nullptr);
}

TEST(RoomSO, GetHirableManagerPrefersAHigherLevelOfTheRequiredTierAndKeepsTheFirstOnATie) {
    Level level("hirable");
    RecordFinder<ManagerSO>::Records records;
    records.push_back(manager(ManagerId::EthanTheOrchardMaster, ManagerTier::Common));
    records.push_back(manager(ManagerId::JuliaHarvestingExpert, ManagerTier::Rare));
    records.push_back(manager(ManagerId::MaxConsistencySpecialist, ManagerTier::Rare));
    records.push_back(manager(ManagerId::LiamTheDairyDynam, ManagerTier::Epic));
    RecordFinder<ManagerSO>::setRecords(std::move(records));
    auto get = [](ManagerId id) { return ManagerSO_Finder::GetManagerSO(id); };

    RoomSO room;
    room.roomId = RoomId::Room2;
    room.reqManagerTier = ManagerTier::Rare;
    room.hirableManagersId = {ManagerId::EthanTheOrchardMaster, ManagerId::JuliaHarvestingExpert,
                              ManagerId::MaxConsistencySpecialist, ManagerId::LiamTheDairyDynam};
    EXPECT_EQ(room.GetHirableManager(), nullptr) << "nobody is unlocked";

    for (ManagerId id : room.hirableManagersId) get(id)->setIsUnlocked(true);
    // All four are still at the same level, so nothing later in the list beats the first entry,
    // although its tier is not the required one.
    EXPECT_EQ(room.GetHirableManager(), get(ManagerId::EthanTheOrchardMaster))
        << "equal levels: the first listed stays, whatever its tier";

    get(ManagerId::LiamTheDairyDynam)->setCurLevel(4);
    get(ManagerId::MaxConsistencySpecialist)->setCurLevel(2);
    get(ManagerId::JuliaHarvestingExpert)->setCurLevel(2);
    // Ethan at level 1 is the starting choice, and Julia, Rare at level 2, replaces him. Max ties
    // with her and is passed over, and Liam is Epic, so his level 4 does not count. Once Julia is
    // hired she drops out, and Max beats Ethan in the same way.
    EXPECT_EQ(room.GetHirableManager(), get(ManagerId::JuliaHarvestingExpert))
        << "a higher level of the required tier replaces; a tie keeps the earlier; another tier never "
           "replaces";

    get(ManagerId::JuliaHarvestingExpert)->setIsHired(true);
    EXPECT_EQ(room.GetHirableManager(), get(ManagerId::MaxConsistencySpecialist));

    int hired = 0;
    auto c = room.onManagerHired.connect([&] { ++hired; });
    // Hiring sets both sides, the manager's id in the room's row and the hired flag of the
    // manager, and raises the signal once.
    room.HireManager(*get(ManagerId::MaxConsistencySpecialist));
    EXPECT_EQ(room.hiredManagerId(), ManagerId::MaxConsistencySpecialist);
    EXPECT_EQ(room.hiredManagerSO(), get(ManagerId::MaxConsistencySpecialist));
    EXPECT_TRUE(get(ManagerId::MaxConsistencySpecialist)->isHired());
    EXPECT_EQ(hired, 1);
    c.disconnect();
}

TEST(RoomSaveRow, TheRoomsProgressSurvivesARestart) {
    {
        // The inner block ends this Level before the next one opens the same folder, as a restart
        // would.
        Level level("restart");
        RoomSO room;
        room.roomId = RoomId::Room5;
        room._roomUpgrades.push_back(
            upgrade(RoomId::Room5, RoomUpgradeType::Customer, {{0, 1}, {0, 2}, {0, 3}}));
        room.setCurRoomLevel(7);
        room.setIsUnlocked(true);
        room.setHiredManagerId(ManagerId::HarperTheHayMaestro);
        room.GetRoomUpgrades()[0].set_curLevel(3);
        // Runs one frame after the last change and before the Level goes away, so that the save
        // can be written.
        level.loop.runFrame();
    }
    Level level("restart", 0, Folder::Kept);
    // Reads the row straight from the table, so the values can only come from the save and not
    // from a room built in code.
    RoomSaveRow* row = RoomSaveTable::Ins()->Get(RoomId::Room5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->curRoomLevel, 7);
    EXPECT_TRUE(row->isUnlocked);
    EXPECT_EQ(row->hiredManagerId, ManagerId::HarperTheHayMaestro);
    EXPECT_EQ(row->GetUpgradeLevel(RoomUpgradeType::Customer), 3);
    // No Worker level was ever stored, and a missing entry reads as the first step, 1.
    EXPECT_EQ(row->GetUpgradeLevel(RoomUpgradeType::Worker), 1);
}

}  // namespace
}  // namespace game::test
