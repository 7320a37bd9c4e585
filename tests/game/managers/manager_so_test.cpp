/*
 * Checks managers from their save row up to the finders that look them up. The first tests change
 * a manager's cards and level and compare the row, the signals and the events sent; the restart
 * and deletion tests then replace the save table under a living manager, which must follow to the
 * new row. The finder tests install records by hand, and the last one loads the authored data. A
 * Level comes before any use of a manager's saved state.
 */
#include "tests/game/managers/level_fixture.h"

#include "engine/assets/data_file.h"
#include "engine/log/log.h"
#include "game/managers/manager_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace game::test {
namespace {

// Creates the star row at zero if it is missing, so it can be called in a Level that has set
// nothing but cash.
void setStars(double amount) {
    ResourceSaveTable::Ins()
        ->GetOrDefault(ResourceSaveId::Star, std::make_unique<ResourceSaveRow>(ResourceSaveId::Star, 0))
        .amount = amount;
}

std::unique_ptr<ManagerTierSO> tierRecord(ManagerTier tier, float gemEquivalent) {
    auto t = std::make_unique<ManagerTierSO>();
    t->tier = tier;
    t->gemEquivalent = gemEquivalent;
    return t;
}

TEST(ManagerSO, AFreshManagerIsLockedUnhiredWithoutCardsAtLevelOne) {
    Level level("manager-fresh");
    auto m = manager(ManagerId::EmmaTheCutter, ManagerTier::Rare);
    EXPECT_FALSE(m->isUnlocked());
    EXPECT_FALSE(m->isHired());
    EXPECT_EQ(m->cardAmount(), 0);
    EXPECT_EQ(m->curLevel(), 1);
    // Compares addresses: the manager works on the table's own row and not on a copy.
    EXPECT_EQ(ManagerSaveTable::Ins()->Get(ManagerId::EmmaTheCutter), &m->saveRow());
}

TEST(ManagerSO, OnlyAPositiveCardAmountUnlocksAManagerAndOnlyOnce) {
    Level level("manager-cards");
    auto m = manager(ManagerId::EthanTheOrchardMaster, ManagerTier::Common);
    int unlocks = 0, changes = 0;
    auto u = m->onUnlock.connect([&] { ++unlocks; });
    auto c = m->onCardAmountChange.connect([&] { ++changes; });

    m->AddCards(0);
    // The amount may go below zero and is not clamped. Neither this call nor adding zero unlocks
    // the manager.
    m->AddCards(-2);
    EXPECT_FALSE(m->isUnlocked());
    EXPECT_EQ(m->cardAmount(), -2);
    EXPECT_TRUE(level.sent.empty());

    // -2 + 3 = 1 is the first amount above zero and unlocks the manager. The next card changes the
    // amount without a second unlock or event.
    m->AddCards(3);
    m->AddCards(1);
    EXPECT_TRUE(m->isUnlocked());
    EXPECT_EQ(m->cardAmount(), 2);
    EXPECT_EQ(unlocks, 1);
    // The change signal fires for each call, including the one that adds zero.
    EXPECT_EQ(changes, 4);
    ASSERT_EQ(level.sent.size(), 1u);
    EXPECT_EQ(level.sent[0].key, "Progression_v0:Unlock_ManagerEthanTheOrchardMaster");
    EXPECT_FALSE(std::isnan(level.sent[0].value)) << "the unlock carries the play duration";
    u.disconnect();
    c.disconnect();
}

TEST(ManagerSO, TheDiamondPriceChargesHalfADiamondPerMissingStarAndTheTiersValuePerMissingCard) {
    Level level("manager-gems");
    RecordFinder<ManagerTierSO>::Records tiers;
    tiers.push_back(tierRecord(ManagerTier::Rare, 3));
    RecordFinder<ManagerTierSO>::setRecords(std::move(tiers));
    // In the third row, negative holdings count as nothing held: 10 x 0.5 + 5 x 3 = 20. The last
    // two rows show that the fraction is cut off and not rounded.
    struct Case {
        int starCost, cardCost;
        double stars;
        int cards;
        int expected;
    } cases[] = {
        {10, 5, 4, 2, 12},     // 6 x 0.5 + 3 x 3
        {10, 5, 50, 9, 0},     // more than enough of both
        {10, 5, -20, -4, 20},  // missing amounts never exceed the costs
        {3, 0, 0, 0, 1},       // 1.5 diamonds truncate to 1
        {10, 1, 6.5, 1, 1},    // 3.5 missing stars: 1.75 -> 1
    };
    auto m = manager(ManagerId::MaxConsistencySpecialist, ManagerTier::Rare);
    for (const Case& c : cases) {
        // The manager stays at level 1, so the price of its next upgrade is in entry 0. Each row
        // overwrites that entry.
        m->upgradeData[0].starCost = c.starCost;
        m->upgradeData[0].cardCost = c.cardCost;
        setStars(c.stars);
        m->setCardAmount(c.cards);
        EXPECT_EQ(m->GetCurGemUpCost(), c.expected) << c.starCost << " stars, " << c.cardCost << " cards";
    }
}

TEST(ManagerSO, AManagerAtItsLastLevelIsMaxAndUpgradesReportTheNewLevel) {
    Level level("manager-max");
    auto m = manager(ManagerId::NoahTheCandyArtisan, ManagerTier::Epic, 3);
    m->upgradeData[2].profitFactor = 4;
    int upgrades = 0;
    auto c = m->onUpgrade.connect([&] { ++upgrades; });
    EXPECT_FALSE(m->IsMax());
    // Level n uses entry n - 1, so at level 1 the next data is entry 1. Two upgrades reach level 3
    // and entry 2, the last of three.
    EXPECT_EQ(m->nextUpData(), &m->upgradeData[1]);
    m->Upgrade();
    m->Upgrade();
    EXPECT_TRUE(m->IsMax());
    EXPECT_EQ(m->curUpData()->profitFactor, 4);
    EXPECT_EQ(upgrades, 2);
    ASSERT_EQ(level.sent.size(), 2u);
    // The number at the end of the key is the level reached, not the one left.
    EXPECT_EQ(level.sent[1].key, "Progression_v0:Upg_ManagerNoahTheCandyArtisan_3");
    EXPECT_TRUE(std::isnan(level.sent[1].value)) << "the upgrade event has no value";
    c.disconnect();
}

TEST(ManagerSO, ARecordKeptAcrossARestartReadsTheNewSave) {
    // The manager is made outside both Levels and outlives the first one, so a row it remembers
    // from there must not be used in the second.
    auto m = manager(ManagerId::JamesTheWrappingWizard, ManagerTier::Legandary);
    {
        Level level("manager-restart");
        m->AddCards(7);
        level.loop.runFrame();
    }
    Level level("manager-restart", 0, Folder::Kept);
    EXPECT_EQ(m->cardAmount(), 7);
    EXPECT_TRUE(m->isUnlocked());
    // Equal amounts could still come from a stale row; the address shows that the manager moved to
    // the new table.
    EXPECT_EQ(&m->saveRow(), ManagerSaveTable::Ins()->Get(ManagerId::JamesTheWrappingWizard));
}

// Deleting all data replaces every table; a manager that read its row before reads and writes
// the new table's row afterwards, and the old row (kept alive unused) is never written again.
TEST(ManagerSO, AfterAllDataIsDeletedAManagerReadsAndWritesTheNewTablesRow) {
    Level level("manager-dropped");
    auto m = manager(ManagerId::EmmaTheCutter, ManagerTier::Rare);
    // Makes the manager read its row before the deletion, which is the state this test needs.
    m->AddCards(5);
    ManagerSaveRow& oldRow = m->saveRow();
    ManagerSaveTable* oldTable = ManagerSaveTable::Ins();

    ASSERT_TRUE(SaveTableManager::Ins()->DropAllData());
    level.loop.runFrame();  // the old tables leave the world
    EXPECT_EQ(m->cardAmount(), 0) << "the deleted progress is not read back";
    m->AddCards(2);

    ManagerSaveTable* newTable = ManagerSaveTable::Ins();
    ASSERT_NE(newTable, nullptr);
    EXPECT_NE(newTable, oldTable);
    ASSERT_NE(newTable->Get(ManagerId::EmmaTheCutter), nullptr);
    EXPECT_EQ(newTable->Get(ManagerId::EmmaTheCutter)->cardAmount, 2);
    EXPECT_EQ(&m->saveRow(), newTable->Get(ManagerId::EmmaTheCutter));
    // The old row still holds 5 while the new one holds 2, so the later AddCards reached just the
    // new row.
    EXPECT_EQ(oldRow.cardAmount, 5) << "the dropped row is not written";
}

TEST(ManagerFinders, MissesAreLoggedWithTheirOwnLinesAndGiveNothing) {
    Level level("manager-misses");
    RecordFinder<ManagerSO>::Records managers;
    managers.push_back(manager(ManagerId::EthanTheOrchardMaster, ManagerTier::Common));
    RecordFinder<ManagerSO>::setRecords(std::move(managers));
    // No tier records at all, so the tier lookup below must miss.
    RecordFinder<ManagerTierSO>::setRecords({});

    // Capturing starts after the records are installed, so the count covers the lookups alone.
    engine::LogCapture log;
    EXPECT_EQ(ManagerSO_Finder::GetManagerSO(ManagerId::RyanTheCocoaArtist), nullptr);
    EXPECT_EQ(ManagerSO_Finder::GetManagerSO(ManagerId::RyanTheCocoaArtist), nullptr);
    EXPECT_TRUE(ManagerSO_Finder::GetManagersByTier(ManagerTier::Legandary).empty());
    EXPECT_EQ(ManagerSO_Finder::GetRandManager(ManagerTier::Epic), nullptr);
    EXPECT_EQ(ManagerTierSO_Finder::GetTierSO(ManagerTier::Epic), nullptr);
    EXPECT_EQ(log.count("ManagerSO of id (RyanTheCocoaArtist) not found"), 2) << "once per call";
    EXPECT_TRUE(log.contains("ManagerSOs of tier (Legandary) not found"));
    EXPECT_TRUE(log.contains("ManagerSOs of tier (Epic) not found"));
    EXPECT_TRUE(log.contains("ManagerTierSO of tier (Epic) not found"));
    // Two id misses, two empty tier lists and one tier record make 5. A failed random pick logs
    // its empty list once and adds no line of its own.
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 5);
}

TEST(ManagerFinders, ARandomManagerIsAlwaysOfTheAskedTierAndEveryOneOfItComesUp) {
    Level level("manager-random");
    RecordFinder<ManagerSO>::Records managers;
    managers.push_back(manager(ManagerId::EthanTheOrchardMaster, ManagerTier::Common));
    managers.push_back(manager(ManagerId::JuliaHarvestingExpert, ManagerTier::Rare));
    managers.push_back(manager(ManagerId::HarperTheHayMaestro, ManagerTier::Common));
    managers.push_back(manager(ManagerId::OliviaTheJuiceMaven, ManagerTier::Common));
    RecordFinder<ManagerSO>::setRecords(std::move(managers));

    auto common = ManagerSO_Finder::GetManagersByTier(ManagerTier::Common);
    ASSERT_EQ(common.size(), 3u);
    EXPECT_EQ(common[1]->id, ManagerId::HarperTheHayMaestro) << "in load order";
    std::set<ManagerId> seen;
    // With equal chances, 300 draws miss one of three managers with a probability far below one in
    // a billion, so the test does not fail by bad luck.
    for (int i = 0; i < 300; ++i) {
        ManagerSO* m = ManagerSO_Finder::GetRandManager(ManagerTier::Common);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->tier, ManagerTier::Common);
        seen.insert(m->id);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(AuthoredManagers, TheTwelveManagersAndFourTiersLoadFromTheirFolders) {
    // The record types are registered before the first lookup, which is what loads the records.
    registerManagerRecords();
    Level level("manager-authored");
    // The problem count is a running total for the process, so the test compares it before and
    // after loading instead of expecting zero.
    int64_t problemsBefore = engine::DataFile::totalProblems();
    const auto& all = ManagerSO_Finder::allSOs();
    EXPECT_EQ(engine::DataFile::totalProblems(), problemsBefore);
    ASSERT_EQ(all.size(), 12u);
    std::set<ManagerId> ids;
    for (const auto& m : all) {
        SCOPED_TRACE(managerIdName(m->id));
        ids.insert(m->id);
        EXPECT_FALSE(m->managerName.empty());
        EXPECT_GT(m->sellClickDelay, 0);
        ASSERT_GE(m->upgradeData.size(), 2u);
        // Profit must rise strictly from level to level; two equal neighbours fail as well.
        for (size_t i = 1; i < m->upgradeData.size(); ++i)
            EXPECT_GT(m->upgradeData[i].profitFactor, m->upgradeData[i - 1].profitFactor);
        EXPECT_GE(m->upgradeData[0].profitFactor, 1) << "a manager never sells below the room's price";
    }
    // A set drops duplicates, so twelve entries mean that no two managers share an id.
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(ids.count(ManagerId::None), 0u);
    for (ManagerTier tier :
         {ManagerTier::Common, ManagerTier::Rare, ManagerTier::Epic, ManagerTier::Legandary}) {
        ManagerTierSO* t = ManagerTierSO_Finder::GetTierSO(tier);
        ASSERT_NE(t, nullptr) << managerTierName(tier);
        EXPECT_GT(t->gemEquivalent, 0);
        EXPECT_FALSE(ManagerSO_Finder::GetManagersByTier(tier).empty());
    }
    ManagerSO* ethan = ManagerSO_Finder::GetManagerSO(ManagerId::EthanTheOrchardMaster);
    ASSERT_NE(ethan, nullptr);
    EXPECT_EQ(ethan->tier, ManagerTier::Common);
}

}  // namespace
}  // namespace game::test
