/*
 * Runs checkAllData over whole asset folders: a sound fixture that must give no problem, and a
 * broken one whose log must match line for line. Each test points the assets root at its fixture
 * before the check. Templates, cached assets and the root are shared by the whole process, so the
 * fixture's destructor empties and resets them for the next test.
 */
#include "scene_test_types.h"

#include "engine/assets/assets.h"
#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/scene_files/data_check.h"
#include "engine/scene_files/templates.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DataCheckTest : public ::testing::Test {
protected:
    DataCheckTest() { testing_types::registerTypes(); }
    ~DataCheckTest() override {
        Templates::instance().clear();
        Assets::clearCache();
        setAssetsRoot({});
    }
    LogCapture log;
};

// The shipped assets hold game records, so the program's own test checks them
// (factory_check_data_passes_on_the_shipped_assets).
TEST_F(DataCheckTest, SoundDataPassesWithNoProblem) {
    setAssetsRoot(std::filesystem::path(FACTORY_SOURCE_DIR) / "tests/data/good_assets");
    DataCheckResult result = checkAllData();
    EXPECT_EQ(result.problems, 0) << log.texts().front();
    EXPECT_EQ(result.files, 6) << "the build list, a record, two templates and two scenes";
}

TEST_F(DataCheckTest, EveryProblemOfABrokenFixtureIsReportedWithFileAndPath) {
    setAssetsRoot(std::filesystem::path(FACTORY_SOURCE_DIR) / "tests/data/broken_assets");
    DataCheckResult result = checkAllData();
    const std::string level = "scenes/level.scene.json: ";
    // The whole list is compared, so order counts: the build list, then records, templates and
    // scenes. Within the scene, faults of the objects come before those of components, which puts
    // /objects/3 ahead of /objects/0/components/0. Field faults follow key order, because
    // nlohmann::json sorts object keys: peer, sped, speed.
    std::vector<std::string> expected = {
        "scenes/build_list.json: /extra: unknown key of the build list",
        "scenes/build_list.json: /scenes/1: scene file \"scenes/absent.scene.json\" not found",
        "Tandemo/Things/Odd.json: /$type: unknown asset record type \"Unknown\"",
        "templates/bad.template.json: not valid JSON or cut short",
        level + "/objects/1/name: expected a string",
        level + "/objects/1/position: expected a list of 3 numbers",
        level + "/objects/2/template: template \"templates/missing.template.json\" not found",
        level + "/objects/3/colour: unknown key of an object",
        level + "/objects/0/components/0/$type: unknown component type \"Nope\"",
        level + "/objects/0/components/1/peer: no object or component \"#ghost\" in this file",
        level + "/objects/0/components/1/sped: unknown field of Sample",
        level + "/objects/0/components/1/speed: expected a number",
    };
    EXPECT_EQ(log.texts(), expected);
    EXPECT_EQ(result.problems, int64_t(expected.size()));
    // The build list, the records Odd and Good, bad.template.json and level.scene.json. The absent
    // scene and the missing template add a problem each but no file.
    EXPECT_EQ(result.files, 5);
    EXPECT_NE(Assets::load<testing_types::SampleSO>("Tandemo/Things/Good"), nullptr)
        << "good records still load";
}

}  // namespace
}  // namespace engine
