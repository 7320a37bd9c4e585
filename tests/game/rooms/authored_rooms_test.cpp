// The authored rooms of every level, read twice: through the asset library into the
// records the game uses, and here as plain JSON for an independent price computation.

#include "tests/game/rooms/room_fixture.h"

#include "engine/assets/assets.h"
#include "engine/assets/data_file.h"
#include "game/managers/manager_records.h"
#include "game/rooms/room_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace game::test {
namespace {

using nlohmann::json;

// Walks the level folders recursively and keys each file by its roomName. Two files with one name
// would collapse into a single entry, which the comparison of the map's size with the number of
// loaded records would show. A file that does not parse or has no roomName throws.
std::map<std::string, json> readRoomFiles() {
    std::map<std::string, json> rooms;
    auto folder = std::filesystem::path(FACTORY_SOURCE_DIR) / "assets/Tandemo/Rooms";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        json room = json::parse(in);
        rooms[room.at("roomName").get<std::string>()] = room;
    }
    return rooms;
}

// Rounds to the nearest whole number, with exact halves going to the even neighbour: 12.5 gives 12
// and 13.5 gives 14.
double roundHalfEven(double x) {
    double below = std::floor(x);
    double rest = x - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

// A room starts with one platform and gains one at each listed level it has reached. With unlock
// levels 5 and 10, level 4 gives 1, level 5 gives 2 and level 10 gives 3.
int platformCountAt(const json& room, int level) {
    int count = 1;
    for (int unlockLevel : room.at("_productionPlatformUnlockLevels")) count += level >= unlockLevel ? 1 : 0;
    return count;
}

// Rounds to a multiple of rollDigit: by 10000, 15000 becomes 1.5, then 2, then 20000, while 25000
// becomes 2.5, then 2, and also 20000. A rollDigit of 0 means no rounding and must be caught
// before the division.
double rounded(const json& room, double raw) {
    int rollDigit = room.value("rollDigit", 10000);
    return rollDigit == 0 ? raw : roundHalfEven(raw / rollDigit) * rollDigit;
}

// Levels count from 1, so a table room reads entry level - 1, and at() throws if the table is too
// short. Formula rooms multiply the starting price by the growth and by one tier factor for each
// platform after the first. The result is compared exactly, so the float types and the order of
// the multiplications matter.
double expectedSellPrice(const json& room, int level) {
    if (!room.value("useFormula", false)) return room.at("sellAr").at(size_t(level - 1)).get<double>();
    // Read as a float and widened only inside pow; reading it as a double would give slightly
    // different prices.
    float growth = room.value("_sellPriceFactor", 1.08f);
    float tierFactor = float(room.value("_tierUpgradeFactor", 2));
    float tierPower = 1;
    // Uses the platform count of the next level. With unlock levels 5 and 10 and a factor of 2,
    // level 4 is already priced with two platforms, so tierPower is 2.
    for (int i = 1; i < platformCountAt(room, level + 1); ++i) tierPower *= tierFactor;
    double raw = std::pow(double(growth), double(level - 1));
    raw *= room.value("_initialProductSellPrice", 200);
    raw *= tierPower;
    return rounded(room, raw);
}

// Follows the same growth and rounding as the sell price but has no tier factor, so opening a
// platform does not make the cost jump. At level 1 the exponent is 0 and the cost is the rounded
// starting cost.
double expectedUpgradeCost(const json& room, int level) {
    if (!room.value("useFormula", false)) return room.at("upgradeAr").at(size_t(level - 1)).get<double>();
    float growth = room.value("_upgradePriceFactor", 1.2f);
    return rounded(room,
                   std::pow(double(growth), double(level - 1)) * room.value("_initialUpgradeCost", 100));
}

class AuthoredRooms : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, since the record types have to be registered
    // before loadRooms() asks for them.
    static void SetUpTestSuite() {
        registerManagerRecords();
        registerRoomRecords();
    }
    // The rooms of one level folder ("Level1"), or of every level.
    std::vector<RoomSO> loadRooms(const std::string& level = "") {
        // Holds copies, so tests can call the non-const setters while the library's records stay
        // const. They are sorted by roomId because the order checks and the fixed indexes below
        // depend on it.
        std::vector<RoomSO> rooms;
        for (const RoomSO* record : engine::Assets::loadAll<RoomSO>("Tandemo/Rooms" + (level.empty() ? "" : "/" + level)))
            rooms.push_back(*record);
        std::sort(rooms.begin(), rooms.end(),
                  [](const RoomSO& a, const RoomSO& b) { return a.roomId < b.roomId; });
        return rooms;
    }
    // Each level folder with its number of rooms.
    static constexpr std::pair<const char*, size_t> kLevels[] = {{"Level1", 5}, {"Level2", 6}};
};

TEST_F(AuthoredRooms, EveryRoomLoadsWithoutAProblemAndHoldsWhatItsFileSays) {
    Level level("authored-load");
    // The counter is a running total, so only its change across the load tells anything about
    // these rooms.
    int64_t problemsBefore = engine::DataFile::totalProblems();
    std::vector<RoomSO> rooms = loadRooms();
    EXPECT_EQ(engine::DataFile::totalProblems(), problemsBefore);
    auto files = readRoomFiles();
    ASSERT_EQ(rooms.size(), files.size());
    size_t perLevel = 0;
    // Loading folder by folder and comparing the sum with the full load shows that no record lies
    // outside the listed levels.
    for (const auto& [folder, count] : kLevels) {
        EXPECT_EQ(loadRooms(folder).size(), count) << folder;
        perLevel += count;
    }
    ASSERT_EQ(rooms.size(), perLevel) << "every room record is in a level folder";
    for (RoomSO& room : rooms) {
        // Joins record and file by name; at() throws if a loaded room has no file of that name.
        const json& file = files.at(room.roomName);
        EXPECT_EQ(room.unlockCost, file.at("unlockCost").get<int>());
        EXPECT_EQ(room._productionPlatformUnlockLevels,
                  file.at("_productionPlatformUnlockLevels").get<std::vector<int>>());
        EXPECT_EQ(room._roomUpgrades.size(), file.at("_roomUpgrades").size());
    }
}

TEST_F(AuthoredRooms, SellPriceAndUpgradeCostOfEveryRoomAtEveryLevelFollowThePriceRule) {
    Level level("authored-prices");
    auto files = readRoomFiles();
    for (RoomSO& room : loadRooms()) {
        const json& file = files.at(room.roomName);
        // The last platform unlock level is also the room's top level, so the loop includes it and
        // expects IsMax() there and nowhere earlier.
        int maxLevel = file.at("_productionPlatformUnlockLevels").back().get<int>();
        for (int l = 1; l <= maxLevel; ++l) {
            // The price getters take no level and answer for the current one, so it has to be set
            // before each comparison.
            room.setCurRoomLevel(l);
            EXPECT_EQ(room.GetCurSellPrice(), expectedSellPrice(file, l)) << room.roomName << " level " << l;
            EXPECT_EQ(room.GetUpgradeCost(), expectedUpgradeCost(file, l)) << room.roomName << " level " << l;
            EXPECT_EQ(room.IsMax(), l == maxLevel) << room.roomName << " level " << l;
        }
    }
}

// Costs rise room by room and level by level; every room has its basic upgrades.
void checkPlayableInOrder(std::vector<RoomSO> rooms);

TEST_F(AuthoredRooms, EveryLevelIsPlayableInOrder) {
    Level level("authored-order");
    for (const auto& [folder, count] : kLevels) {
        SCOPED_TRACE(folder);
        // A fatal assertion in the helper only leaves the helper, so the remaining folders are
        // still checked.
        checkPlayableInOrder(loadRooms(folder));
    }
    std::vector<RoomSO> first = loadRooms("Level1"), second = loadRooms("Level2");
    // These sizes must hold before the fixed indexes below, up to first[4] and second[5], can be
    // used.
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(second.size(), 6u);
    EXPECT_TRUE(first[2].GetRoomUpgradeOfType(RoomUpgradeType::Worker2)) << "the candy kitchen has a second line";
    EXPECT_TRUE(first[4].GetRoomUpgradeOfType(RoomUpgradeType::Customer)) << "the barn has a customer line";
    for (size_t i : {1, 2, 3, 4})
        EXPECT_TRUE(second[i].GetRoomUpgradeOfType(RoomUpgradeType::Worker2)) << second[i].roomName;
    for (size_t i : {4, 5})
        EXPECT_TRUE(second[i].GetRoomUpgradeOfType(RoomUpgradeType::Customer)) << second[i].roomName;
    EXPECT_GT(second.front()._initialProductSellPrice, first.back()._initialProductSellPrice)
        << "the second level's prices start above where the first level's last room starts";
}

// Expects the rooms of one level already sorted by roomId. It takes its own copy because it
// changes the current level of each room while comparing prices.
void checkPlayableInOrder(std::vector<RoomSO> rooms) {
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms.front().unlockCost, 0) << "the first room is open from the start";
    std::set<RoomId> ids;
    for (size_t i = 0; i < rooms.size(); ++i) {
        RoomSO& room = rooms[i];
        SCOPED_TRACE(room.roomName);
        EXPECT_TRUE(ids.insert(room.roomId).second) << "one record per room";
        if (i > 0) {
            EXPECT_GT(room.unlockCost, rooms[i - 1].unlockCost) << "each room costs more than the one before";
        }
        ASSERT_FALSE(room._productionPlatformUnlockLevels.empty());
        // The order matters beyond tidiness: the loop below takes the last entry as the highest
        // level.
        EXPECT_TRUE(std::is_sorted(room._productionPlatformUnlockLevels.begin(),
                                   room._productionPlatformUnlockLevels.end()));
        for (int l = 2; l <= room._productionPlatformUnlockLevels.back(); ++l) {
            room.setCurRoomLevel(l - 1);
            double before = room.GetUpgradeCost(), sellBefore = room.GetCurSellPrice();
            room.setCurRoomLevel(l);
            // Equal prices are allowed because rounding can hide a small rise: by 10000, both
            // 11000 and 13000 become 10000.
            EXPECT_GE(room.GetUpgradeCost(), before) << "level " << l;
            EXPECT_GE(room.GetCurSellPrice(), sellBefore) << "level " << l;
        }
        std::set<RoomUpgradeType> types;
        for (RoomUpgrade& u : room.GetRoomUpgrades()) {
            EXPECT_EQ(u.roomId, room.roomId) << "an upgrade's room id selects its save row";
            EXPECT_TRUE(types.insert(u.upgradeType).second) << "one upgrade of each type";
            ASSERT_GE(u.upgradesAr.size(), 2u);
            // Leaves out the last step, whose cost is not charged because no step follows it. With
            // three steps only the second is compared with the first.
            for (size_t s = 1; s + 1 < u.upgradesAr.size(); ++s)
                EXPECT_GT(u.upgradesAr[s].cost, u.upgradesAr[s - 1].cost)
                    << roomUpgradeTypeName(u.upgradeType);
            EXPECT_GT(u.upgradesAr.front().cost, 0);
        }
        for (RoomUpgradeType needed :
             {RoomUpgradeType::Worker, RoomUpgradeType::Shoes, RoomUpgradeType::Tools})
            EXPECT_TRUE(types.count(needed)) << roomUpgradeTypeName(needed);
        EXPECT_FALSE(room.hirableManagersId.empty());
    }
}

}  // namespace
}  // namespace game::test
