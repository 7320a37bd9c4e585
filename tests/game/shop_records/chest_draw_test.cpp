/*
 * Checks how a chest record becomes items, how an item is paid out, and that a taken offer stays
 * recorded. GetRandItems() turns the entries of a record into ChestItemData, and ClaimItem() then
 * books either cards or a resource amount. The draw reads its managers from the shared
 * RecordFinder, so the chest tests install their records after building the level and before
 * drawing or claiming. The random generator is passed in, which lets a fixed seed make the draws
 * repeatable.
 */
#include "tests/game/managers/level_fixture.h"

#include "game/resources/resource_manager.h"
#include "game/shop_records/iap_chest_so.h"
#include "game/shop_records/shop_save_table.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test {
namespace {

// The numbers per tier matter to the tests: two Common managers to choose from, a single Rare one
// that makes its draw certain, and no Legandary one.
void installManagers() {
    RecordFinder<ManagerSO>::Records records;
    records.push_back(manager(ManagerId::EthanTheOrchardMaster, ManagerTier::Common));
    records.push_back(manager(ManagerId::JuliaHarvestingExpert, ManagerTier::Common));
    records.push_back(manager(ManagerId::EmmaTheCutter, ManagerTier::Rare));
    RecordFinder<ManagerSO>::setRecords(std::move(records));
}

// An entry holds both a tier and a resource whatever its kind; the cards flag decides which of
// them is paid out. x and y are both possible amounts.
IAP_ChestResourceData entry(bool cards, ManagerTier tier, ResourceSaveId resource, int x, int y) {
    IAP_ChestResourceData e;
    e.isManagerCard = cards;
    e.managerTier = tier;
    e.resourceId = resource;
    e.amountRange = {x, y};
    return e;
}

TEST(ChestDraw, AmountsAreUniformWithBothEndsIncludedAndAManagerIsDrawnForEveryEntry) {
    Level level("chest-draw");
    installManagers();
    IAP_ChestSO chest;
    chest.tier = "Common";
    chest.chestResources = {entry(false, ManagerTier::Common, ResourceSaveId::Cash, 3, 3),
                            entry(false, ManagerTier::Rare, ResourceSaveId::Diamond, 1, 5),
                            entry(true, ManagerTier::Common, ResourceSaveId::Cash, 2, 4)};
    std::mt19937 random(7);
    std::set<int> wide, commonManagers;
    // With five equally likely amounts, the chance that 300 draws miss a given one is 0.8^300,
    // about 10^-29, so a value absent from the set points to the range and not to bad luck.
    for (int run = 0; run < 300; ++run) {
        std::vector<ChestItemData> items = chest.GetRandItems(random);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].amount, 3);
        EXPECT_FALSE(items[0].isManagerCard);
        EXPECT_EQ(items[0].resourceId, ResourceSaveId::Cash);
        EXPECT_TRUE(items[0].managerId == ManagerId::EthanTheOrchardMaster ||
                    items[0].managerId == ManagerId::JuliaHarvestingExpert)
            << "a currency entry still carries a manager of its tier";
        EXPECT_EQ(items[1].managerId, ManagerId::EmmaTheCutter);
        wide.insert(items[1].amount);
        EXPECT_TRUE(items[2].isManagerCard);
        EXPECT_GE(items[2].amount, 2);
        EXPECT_LE(items[2].amount, 4);
        commonManagers.insert(int(items[2].managerId));
    }
    // Comparing the whole set also catches amounts outside the range, such as 0 or 6.
    EXPECT_EQ(wide, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(commonManagers.size(), 2u);
}

// No installed manager has this tier, so the draw has nobody to pick. The item must survive with
// ManagerId::None and its amount of 2 instead of being dropped.
TEST(ChestDraw, AnEntryOfATierWithoutManagersStillYieldsItsItem) {
    Level level("chest-draw-empty-tier");
    installManagers();
    IAP_ChestSO chest;
    chest.chestResources = {entry(false, ManagerTier::Legandary, ResourceSaveId::Star, 2, 2)};
    std::mt19937 random(1);
    std::vector<ChestItemData> items = chest.GetRandItems(random);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].managerId, ManagerId::None);
    EXPECT_EQ(items[0].amount, 2);
}

// Both items name Emma and Diamond, so only the flag separates them. The first adds 6 to the 4
// diamonds and no cards; the second adds 3 cards and leaves the diamonds at 10.
TEST(ChestItem, ClaimingGivesCardsToTheManagerOrTheAmountOfTheResource) {
    Level level("chest-claim");
    installManagers();
    ResourceSaveTable::Ins()->GetOrDefault(ResourceSaveId::Diamond,
                                          std::make_unique<ResourceSaveRow>(ResourceSaveId::Diamond, 4));
    ChestItemData(false, ManagerId::EmmaTheCutter, ResourceSaveId::Diamond, 6).ClaimItem();
    ChestItemData(true, ManagerId::EmmaTheCutter, ResourceSaveId::Diamond, 3).ClaimItem();
    EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Diamond)->amount, 10);
    EXPECT_EQ(ManagerSO_Finder::GetManagerSO(ManagerId::EmmaTheCutter)->cardAmount(), 3);
}

TEST(ShopSaveTable, ATakenOfferIsStillTakenAfterARestart) {
    {
        Level level("shop-table");
        EXPECT_FALSE(IAP_ShopSaveTable::Ins()->isPurchased(ShopOfferId::ForeverX2Profit));
        IAP_ShopSaveTable::Ins()->setPurchased(ShopOfferId::ForeverX2Profit);
        level.loop.runFrame();
    }
    Level again("shop-table", 0, Folder::Kept);
    EXPECT_TRUE(IAP_ShopSaveTable::Ins()->isPurchased(ShopOfferId::ForeverX2Profit));
    // A second offer still reads as free, so the saved flag belongs to one offer and not to the
    // whole table.
    EXPECT_FALSE(IAP_ShopSaveTable::Ins()->isPurchased(ShopOfferId::RemoveAds));
}

}  // namespace
}  // namespace game::test
