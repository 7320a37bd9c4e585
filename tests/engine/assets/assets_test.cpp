/*
 * Loads JSON records from tests/data/records into plain structs and checks lookup by path and by
 * folder, caching, references between records, error messages and the bounds of the assets folder.
 * Struct fields are registered once for the suite. Each test then starts with the test root set
 * and an empty cache, and the destructor undoes both, because root and cache outlive a fixture.
 * The log member collects the loader's messages, so tests can check the reported text as well as
 * the result.
 */
#include "engine/assets/assets.h"
#include "engine/assets/asset_file_path.h"
#include "engine/assets/assets_root.h"
#include "engine/assets/record_ref.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

enum class ResourceKind { Cash, Diamond, Star };
// The unnamed parameter only picks the overload by type. The names are the ones data files use,
// and their order is the order listed in the error for an unknown name.
constexpr auto enumTable(ResourceKind) {
    return makeEnumTable<ResourceKind>("ResourceKind", {{"Cash", ResourceKind::Cash}, {"Diamond", ResourceKind::Diamond}, {"Star", ResourceKind::Star}});
}

struct Price {
    int level = 0;
    double value = 0;
};

struct ResourceSO {
    ResourceKind resourceType = ResourceKind::Cash;
    std::string title = "untitled";
    double startAmount = 0;
    SpritePath icon;
    std::vector<Price> prices;
    RecordRef<ResourceSO> upgradeTo;
};

struct TierSO {
    int tier = 0;
};

class AssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerStruct<Price>("Price").field("level", &Price::level).field("value", &Price::value);
        registerRecord<ResourceSO>("ResourceSO")
            .field("resourceType", &ResourceSO::resourceType)
            .field("title", &ResourceSO::title)
            .field("startAmount", &ResourceSO::startAmount)
            .field("icon", &ResourceSO::icon)
            .field("prices", &ResourceSO::prices)
            .field("upgradeTo", &ResourceSO::upgradeTo);
        registerRecord<TierSO>("TierSO").field("tier", &TierSO::tier);
    }
    AssetsTest() {
        setAssetsRoot(std::filesystem::path(FACTORY_SOURCE_DIR) / "tests/data/records");
        // An earlier test may have loaded the same paths, and a cached file does not report its
        // problems again, so the log checks depend on this.
        Assets::clearCache();
    }
    ~AssetsTest() override {
        Assets::clearCache();
        setAssetsRoot({});
    }
    LogCapture log;
};

TEST_F(AssetsTest, AFolderLoadsEveryRecordOfTheTypeInFilePathOrderIncludingSubfolders) {
    std::vector<const ResourceSO*> all = Assets::loadAll<ResourceSO>("Tandemo/Resources");
    std::vector<std::string> titles;
    for (const ResourceSO* r : all) titles.push_back(r->title);
    // Broken.json keeps its default title; Badge.json is a TierSO and is left out.
    EXPECT_EQ(titles, (std::vector<std::string>{"untitled", "Cash", "Diamonds", "Stars"}));
    // Paths are listed whatever the record type, so Badge appears here though loadAll<ResourceSO>
    // skips it. The folder may end in a slash, and the paths come back without .json.
    EXPECT_EQ(Assets::recordPaths("Tandemo/Resources/"),
              (std::vector<std::string>{"Tandemo/Resources/Badge", "Tandemo/Resources/Broken",
                                        "Tandemo/Resources/Cash", "Tandemo/Resources/Diamond",
                                        "Tandemo/Resources/Extra/Star"}));
    ASSERT_EQ(Assets::loadAll<TierSO>("Tandemo/Resources").size(), 1u);
    EXPECT_EQ(Assets::loadAll<TierSO>("Tandemo/Resources")[0]->tier, 3);
}

TEST_F(AssetsTest, ARecordIsReadOncePerRunAndServedFromTheCache) {
    const ResourceSO* cash = Assets::load<ResourceSO>("Tandemo/Resources/Cash");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->resourceType, ResourceKind::Cash);
    EXPECT_DOUBLE_EQ(cash->startAmount, 50);
    EXPECT_EQ(cash->icon.path, "sprites/cash.png");
    ASSERT_EQ(cash->prices.size(), 2u);
    EXPECT_EQ(cash->prices[1].level, 2);
    EXPECT_DOUBLE_EQ(cash->prices[1].value, 22);
    EXPECT_EQ(Assets::load<ResourceSO>("Tandemo/Resources/Cash.json"), cash);
    // Pointers are compared, not contents: the path with .json and the folder load must both hand
    // out the same object. Index 1 is Cash because Broken sorts before it and Badge is another
    // type.
    EXPECT_EQ(Assets::loadAll<ResourceSO>("Tandemo/Resources")[1], cash);

    // Drops the errors that Broken.json caused in the folder load above, so whatever is logged
    // next comes from the second one.
    log.clear();
    Assets::loadAll<ResourceSO>("Tandemo/Resources");
    EXPECT_TRUE(log.texts().empty()) << "problems of a cached file are not reported again";
}

TEST_F(AssetsTest, RecordsReferringToEachOtherInACircleBothResolve) {
    const ResourceSO* cash = Assets::load<ResourceSO>("Tandemo/Resources/Cash");
    ASSERT_TRUE(cash && cash->upgradeTo);
    EXPECT_EQ(cash->upgradeTo->title, "Diamonds");
    EXPECT_EQ(cash->upgradeTo.path(), "Tandemo/Resources/Diamond");
    // Cash points to Diamond and Diamond back to Cash, so the loader must not read Cash afresh
    // when it meets it again; the circle closes on the very same object.
    EXPECT_EQ(cash->upgradeTo->upgradeTo.get(), cash);
}

TEST_F(AssetsTest, LoadingByPathReportsMissingAndMistypedRecordsAndGivesNothing) {
    EXPECT_EQ(Assets::load<ResourceSO>("Tandemo/Resources/Gold"), nullptr);
    EXPECT_EQ(Assets::load<ResourceSO>("Tandemo/Helper/FloatingTextsSO"), nullptr);
    EXPECT_NE(Assets::load<TierSO>("Tandemo/Helper/FloatingTextsSO"), nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "ResourceSO not loaded: asset record \"Tandemo/Resources/Gold\" not found",
                               "Asset record Tandemo/Helper/FloatingTextsSO is a TierSO, not a ResourceSO",
                           }));
}

TEST_F(AssetsTest, BadFieldsAreReportedWithFileAndPathAndTheRestOfTheRecordLoads) {
    const ResourceSO* broken = Assets::load<ResourceSO>("Tandemo/Resources/Broken");
    ASSERT_NE(broken, nullptr);
    const std::string f = "Tandemo/Resources/Broken.json: ";
    for (const std::string& line : {
             f + "/colour: unknown field of ResourceSO",
             f + "/icon: sprite \"sprites/missing.png\" not found",
             f + "/prices/1/level: expected a whole number",
             f + "/resourceType: \"Gold\" is not a ResourceKind (one of Cash, Diamond, Star)",
             f + "/startAmount: expected a number",
             f + "/title: expected a string",
             f + "/upgradeTo: \"Tandemo/Resources/Badge\" is a TierSO, expected a ResourceSO",
         })
        EXPECT_TRUE(log.contains(line)) << line;
    // Together with the seven lines above, this count shows that nothing else was reported as an
    // error.
    EXPECT_EQ(log.countAtLevel(LogLevel::Error), 7);
    EXPECT_EQ(broken->title, "untitled");
    EXPECT_TRUE(broken->icon.empty());
    EXPECT_FALSE(broken->upgradeTo);
    ASSERT_EQ(broken->prices.size(), 3u) << "a step with a bad field keeps its other fields";
    // The second step's level was not a whole number, so it keeps the default 0 while its value of
    // 4 is still read.
    EXPECT_EQ(broken->prices[1].level, 0);
    EXPECT_DOUBLE_EQ(broken->prices[1].value, 4);
}

TEST_F(AssetsTest, DataCannotReachFilesOutsideTheAssetsFolder) {
    EXPECT_FALSE(assetFile("../secret.json"));
    EXPECT_FALSE(assetFile("/etc/passwd"));
    // One folder down and two up ends above the root, so a climb in the middle of a path counts as
    // much as one at the start.
    EXPECT_FALSE(assetFile("sprites/../../x"));
    EXPECT_TRUE(assetFile("sprites/cash.png"));
    // This path leads back into the same folder, to a record that exists, and is still refused
    // because it leaves the root on the way.
    EXPECT_EQ(Assets::load<ResourceSO>("../records/Tandemo/Resources/Cash"), nullptr);

    const ResourceSO* escape = Assets::load<ResourceSO>("Tandemo/Helper/Escape");
    ASSERT_NE(escape, nullptr);
    EXPECT_TRUE(escape->icon.empty());
    EXPECT_TRUE(
        log.contains("Tandemo/Helper/Escape.json: /icon: sprite \"../../../../etc/passwd\" not found"));
    EXPECT_TRUE(
        log.contains("Tandemo/Helper/Escape.json: /upgradeTo: asset record \"Tandemo/Nowhere\" not found"));
}

TEST_F(AssetsTest, ADamagedOrUntypedFileIsReportedOnceAndNeverLoaded) {
    EXPECT_EQ(Assets::load<ResourceSO>("Tandemo/Helper/Damaged"), nullptr);
    EXPECT_EQ(Assets::load<ResourceSO>("Tandemo/Helper/Damaged"), nullptr);
    // The file's own error is logged for the first request only, while each load call adds its own
    // message, hence 1 and 2.
    EXPECT_EQ(log.count("Tandemo/Helper/Damaged.json: not valid JSON or cut short"), 1);
    EXPECT_EQ(log.count("ResourceSO not loaded: asset record \"Tandemo/Helper/Damaged\" could not be loaded"),
              2);
}

TEST_F(AssetsTest, TheAssetsFolderComesFromTheSetterThenTheEnvironmentThenTheSourceTree) {
    // The fixture has set a root, which would hide the environment, so it is cleared first. The
    // variable cannot be remembered from an earlier call, as the result must change after unsetenv
    // with no setter call between.
    setAssetsRoot({});
    ::setenv("FACTORY_ASSETS_DIR", "/tmp/elsewhere", 1);
    EXPECT_EQ(assetsRoot(), std::filesystem::path("/tmp/elsewhere"));
    ::unsetenv("FACTORY_ASSETS_DIR");
    EXPECT_EQ(assetsRoot(), std::filesystem::path(FACTORY_SOURCE_DIR) / "assets");
    setAssetsRoot("/tmp/mine");
    EXPECT_EQ(assetsRoot(), std::filesystem::path("/tmp/mine"));
}

}  // namespace
}  // namespace engine
