/*
 * Checks the shipped game from its data up: the data files load without problems, the build list
 * opens with the scenes the start depends on, and a session on its own data folder gets through
 * them into the first level. Sessions run with editorPlay set and a clock that does not wait for
 * real time, so hundreds of frames pass quickly. The tests listen to the session's signals and
 * read the captured log, and judge the order of events by what had arrived at each moment.
 */
#include "apps/factory/game_session.h"
#include "apps/factory/game_types.h"
#include "tests/support/test_folder.h"

#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene_files/build_list.h"
#include "engine/scene_files/data_check.h"
#include "engine/ui/canvas_group.h"
#include "game/core/general_save_tables.h"
#include "game/rooms_scene/rooms_manager.h"
#include "game/sdk/zelk_config_object.h"
#include "game/sdk/zelk.h"
#include "game/startup/scene_transitioner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path freshFolder(const std::string& name) {
    return freshTestFolder("apps-" + name);
}

TEST(Session, ClosingTheGameLosesFocusBeforeTheQuit) {
    std::vector<bool> focus;
    // Declared outside the block so that it outlives the session: the focus change under test
    // arrives while the session is being destroyed, and the subscription must still be live then.
    engine::Connection connection;
    {
        GameSession session({.dataDir = freshFolder("focus-on-quit"), .editorPlay = true,
                             .clock = engine::ClockMode::AsFastAsPossible});
        connection = session.app.focusChanged.connect([&](bool focused) { focus.push_back(focused); });
        session.boot();
        session.runFrame();
        // Nothing has arrived after the start and one frame, so the single false below can only
        // come from the session's end.
        EXPECT_TRUE(focus.empty());
    }
    EXPECT_EQ(focus, std::vector<bool>{false});
}

TEST(ShippedData, TheShippedDataHasNoProblems) {
    registerGameDataTypes();
    engine::LogCapture log;
    engine::DataCheckResult result = engine::checkAllData();
    // A check that found no files would also report no problems, so the file count keeps the next
    // line from passing on nothing.
    EXPECT_GT(result.files, 0);
    EXPECT_EQ(result.problems, 0) << ::testing::PrintToString(log.texts());
}

TEST(ShippedData, TheBuildListHasTheSdkSceneTheStartSceneAndTheFirstLevelInThatOrder) {
    std::vector<engine::SceneEntry> list = engine::readBuildList();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].name, "sdk");
    EXPECT_EQ(list[1].name, "start");
    EXPECT_EQ(list[2].name, "level1");
}

// The whole start of the shipped game, from the build list and the scene files, headless and
// without outside services.
TEST(Boot, AFreshInstallGoesFromTheSdkSceneThroughTheStartSceneIntoTheFirstLevel) {
    engine::LogCapture log;
    SessionOptions options;
    options.dataDir = freshFolder("boot");
    options.editorPlay = true;
    options.clock = engine::ClockMode::AsFastAsPossible;
    GameSession session(options);
    std::vector<int> loaded;
    int startEndLine = -1, startSceneLine = -1;
    auto connection = session.scenes.sceneLoaded.connect([&](engine::Scene& scene) {
        loaded.push_back(scene.buildIndex());
        // The number of log lines serves as a clock: it is taken here at the moment scene 1 loads,
        // and below after the frame in which the SDK's end line first appears. With 40 lines at
        // the SDK's end and 42 at the scene's load, 40 <= 42 passes.
        if (scene.buildIndex() == 1) startSceneLine = int(log.texts().size());
    });

    auto settled = [&] {
        game::SceneTransitioner* fader = game::SceneTransitioner::Ins();
        return loaded.size() >= 3 && fader && !fader->isTransitioning();
    };
    session.boot();
    // The limit of 600 frames turns a start that hangs into failed expectations instead of an
    // endless test.
    for (int frame = 0; frame < 600 && !settled(); ++frame) {
        session.runFrame();
        if (startEndLine < 0 && log.contains("ZelSdk.Start end")) startEndLine = int(log.texts().size());
    }

    EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2}));
    ASSERT_GE(startEndLine, 0);
    EXPECT_LE(startEndLine, startSceneLine) << "the start scene opens after the SDK has started";
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0) << ::testing::PrintToString(log.texts());
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Warning), 0) << ::testing::PrintToString(log.texts());

    ASSERT_NE(zelk::Zelk::Instance()->ZelkConfigObject, nullptr);
    EXPECT_TRUE(zelk::Zelk::Instance()->ZelkConfigObject->appsflyer_getConversionData())
        << "the shipped record's value";
    EXPECT_TRUE(zelk::Zelk::Instance()->ZelkConfigObject->zovuvododo_isEnabled()) << "the shipped game reports to its backend";

    // The save migration ran and the fader came along, uncovered and letting input through.
    EXPECT_EQ(game::StringSaveTable::Ins()->Get(game::StringSaveId::SaveVersion)->value, "1.0.0");
    game::SceneTransitioner* fader = game::SceneTransitioner::Ins();
    ASSERT_NE(fader, nullptr);
    EXPECT_FALSE(fader->isTransitioning());
    EXPECT_FLOAT_EQ(fader->getComponent<engine::CanvasGroup>()->alpha(), 0.f);

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().name(), "CameraRig");
    EXPECT_NE(game::RoomsManager::Ins(), nullptr);
}

}  // namespace
