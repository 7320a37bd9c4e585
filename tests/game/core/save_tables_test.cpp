/*
 * Runs the save tables inside a small game on its own data folder and follows a changed row from
 * memory to SaveFile.es3 and into a later run. A test takes a row from a table's Ins(), changes it
 * in place and calls Alert(); the next frame hands the changes of all alerted tables over
 * together, and flushCount() counts these hand-overs. Reaching the disk is a separate step, so a
 * test waits with waitUntilStored() or lets the run end before it reads the file. The tables are
 * reached through static calls, so a test ends one game before it starts the next.
 */
#include "game/core/general_save_tables.h"
#include "game/core/save_table_keys.h"
#include "tests/support/test_folder.h"

#include "engine/app/frame_loop.h"
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace game;

namespace {

// The same name gives the same path. Two tests depend on this: they take the path first, then
// build a Game with that name and look for its file there.
std::filesystem::path freshFolder(const std::string& name) {
    return freshTestFolder("save-tables-" + name);
}

// A missing or broken file gives a discarded value and no exception. Callers must first make sure
// that the write has finished.
nlohmann::json readDisk(const std::filesystem::path& folder) {
    std::ifstream in(folder / "SaveFile.es3");
    return nlohmann::json::parse(in, nullptr, false);
}

// A running game with its frame loop, on its own data folder.
struct Game {
    // The data folder is set before any table is used, so that nothing is loaded from elsewhere.
    explicit Game(const std::string& name) : scenes(world), loop(world, scenes, input, app) {
        app.setPersistentDataPath(freshFolder(name));
        world.createScene("level");
        loop.setClock(engine::ClockMode::AsFastAsPossible);
    }
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;
};

TEST(SaveTables, TwoTablesAlertedInOneFrameGiveOneWriteHoldingBoth) {
    Game game("two-tables");
    game.loop.runFrame();
    IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0));
    game.loop.runFrame();  // the first use of a table writes it
    // The count is taken after the row exists and has been written, so the creation does not blur
    // the difference measured below.
    int before = SaveTableManager::Ins()->flushCount();

    IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex).value = 2;
    IntSaveTable::Ins()->Alert();
    BoolSaveTable::Ins()->GetOrDefault(BoolSaveId::IsFirstInterShown).value = true;
    BoolSaveTable::Ins()->Alert();
    // The second alert for the same table in one frame must not cause a second hand-over.
    BoolSaveTable::Ins()->Alert();
    game.loop.runFrame();
    EXPECT_EQ(SaveTableManager::Ins()->flushCount(), before + 1);
    game.loop.runFrame();
    EXPECT_EQ(SaveTableManager::Ins()->flushCount(), before + 1) << "a frame without alerts writes nothing";

    ASSERT_TRUE(SaveTableManager::Ins()->saveFile().waitUntilStored());
    nlohmann::json disk = readDisk(game.app.persistentDataPath());
    // On disk a row is found by its numeric id as text: 4 for the integer row and 100 for the
    // flag.
    EXPECT_EQ(disk["Int_Table"]["4"]["value"], 2);
    EXPECT_EQ(disk["Bool_Table"]["100"]["value"], true);
}

// Changes a save row from an end-of-frame routine, as panels that settle at the end of a
// frame do.
struct EndOfFrameWriter : engine::Component {
    void onFirstFrame() override { startRoutine(write()); }
    engine::Routine write() {
        // The code below resumes at the end of the frame, after the normal updates, which is the
        // latest moment at which the flush could miss a change.
        co_await engine::endOfFrame();
        IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex).value = 7;
        IntSaveTable::Ins()->Alert();
        // Lets the test tell a routine that never ran from a change that was not flushed.
        ++writes;
    }
    int writes = 0;
};

TEST(SaveTables, AChangeMadeAtTheEndOfAFrameIsWrittenInThatSameFrame) {
    Game game("end-of-frame");
    // The row is created and flushed in advance, so the one further hand-over can come only from
    // the routine's change.
    IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0));
    game.loop.runFrame();
    int before = SaveTableManager::Ins()->flushCount();
    EndOfFrameWriter& writer = game.world.createObject("writer").addComponent<EndOfFrameWriter>();

    game.loop.runFrame();
    ASSERT_EQ(writer.writes, 1);
    EXPECT_EQ(SaveTableManager::Ins()->flushCount(), before + 1) << "the flush runs after the end-of-frame routines";
    ASSERT_TRUE(SaveTableManager::Ins()->saveFile().waitUntilStored());
    EXPECT_EQ(readDisk(game.app.persistentDataPath())["Int_Table"]["4"]["value"], 7);
}

// A store interval (the simulator's runs) spaces the hand-overs out in game time; a scene load
// and the end still hand over what changed, and every-frame saving comes back when it is 0.
TEST(SaveTables, AStoreIntervalWritesOncePerIntervalAtASceneLoadAndAtTheEnd) {
    const auto folder = freshFolder("store-interval");
    SaveTableManager::SetStoreInterval(10);
    // The interval is static and outlives the game. The destructor sets it back to 0 even when a
    // failed ASSERT leaves the test early, so later tests save every frame again.
    struct Reset {
        ~Reset() { SaveTableManager::SetStoreInterval(0); }
    } reset;
    {
        Game game("store-interval");
        // Each frame lasts one second, so the interval of 10 spans ten frames.
        game.loop.setClock(engine::ClockMode::FixedStep, 1.f);
        game.scenes.addToBuildList({"next", nullptr, [](engine::World&, engine::Scene&, const std::any&) {}});
        IntSaveRow& row = IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0));
        // Makes one change, runs one frame and returns the hand-overs so far. It keeps using the
        // same row reference, even across the scene load.
        auto frameWriting = [&](int value) {
            row.value = value;
            IntSaveTable::Ins()->Alert();
            game.loop.runFrame();
            return SaveTableManager::Ins()->flushCount();
        };
        const int first = frameWriting(1);
        EXPECT_EQ(first, 1) << "the first change is handed over at once";
        int count = first;
        // These eight frames end eight seconds after the first hand-over, so the disk must still
        // hold 1.
        for (int value = 2; value <= 9; ++value) count = frameWriting(value);
        EXPECT_EQ(count, first) << "changes within the interval wait";
        ASSERT_TRUE(SaveTableManager::Ins()->saveFile().waitUntilStored());
        EXPECT_EQ(readDisk(folder)["Int_Table"]["4"]["value"], 1);
        // The first hand-over came in frame 1, so ten seconds later is frame 11. The count is
        // checked only after both frames and must have grown by exactly one.
        for (int value = 10; value <= 11; ++value) count = frameWriting(value);
        EXPECT_EQ(count, first + 1) << "the interval's end hands over the latest state";

        // This only requests the scene; the switch waits for the end of the next frame, which is
        // why two more frames run before the check.
        game.scenes.loadScene(0);
        count = frameWriting(12);  // the switch comes at this frame's end
        count = frameWriting(13);
        EXPECT_EQ(count, first + 2) << "the first frame after a scene load hands over";
        ASSERT_TRUE(SaveTableManager::Ins()->saveFile().waitUntilStored());
        EXPECT_EQ(readDisk(folder)["Int_Table"]["4"]["value"], 13);
        // This change falls inside the interval again and stays unwritten until the run ends with
        // the block. The read below needs no wait, because the end of the run has already stored
        // it.
        frameWriting(14);
    }
    EXPECT_EQ(readDisk(folder)["Int_Table"]["4"]["value"], 14) << "the end of the run stores the last change";

    SaveTableManager::SetStoreInterval(0);
    Game game("store-interval-off");
    game.loop.setClock(engine::ClockMode::FixedStep, 1.f);
    IntSaveRow& row = IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex, std::make_unique<IntSaveRow>(0));
    for (int value = 1; value <= 3; ++value) {
        row.value = value;
        IntSaveTable::Ins()->Alert();
        game.loop.runFrame();
    }
    EXPECT_EQ(SaveTableManager::Ins()->flushCount(), 3) << "without an interval every frame that changed hands over";
}

TEST(SaveTables, AddOfAnExistingIdIsRefusedAndKeepsTheFirstRow) {
    Game game("add-existing");
    auto first = std::make_unique<IntSaveRow>(3);
    // Taken before the move, since the unique_ptr is empty afterwards; the later checks compare
    // against this address.
    IntSaveRow* firstRow = first.get();
    EXPECT_TRUE(IntSaveTable::Ins()->Add(IntSaveId::GemShownRewardedAmount, std::move(first)));
    // Cleared by hand, so that a flag found set after the next call could come only from the
    // refused add.
    SaveTableManager::Ins()->saveData = false;
    EXPECT_FALSE(IntSaveTable::Ins()->Add(IntSaveId::GemShownRewardedAmount, std::make_unique<IntSaveRow>(9)));
    EXPECT_FALSE(SaveTableManager::Ins()->saveData) << "a refused add alerts nothing";
    EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::GemShownRewardedAmount), firstRow);
    EXPECT_EQ(firstRow->value, 3);
}

TEST(SaveTables, GetOrDefaultReturnsTheStoredRowOrThePassedOneItself) {
    Game game("get-or-default");
    auto passed = std::make_unique<FloatSaveRow>(5.f);
    FloatSaveRow* passedRow = passed.get();
    // The passed object itself becomes the stored row and is not copied, so a pointer taken before
    // the call stays good.
    FloatSaveRow& created =
        FloatSaveTable::Ins()->GetOrDefault(FloatSaveId::NextPlayDurationEvent, std::move(passed));
    EXPECT_EQ(&created, passedRow);
    EXPECT_EQ(created.value, 5.f);
    // The row already exists, so the new default of 1 is dropped and the stored 5 remains.
    FloatSaveRow& again = FloatSaveTable::Ins()->GetOrDefault(FloatSaveId::NextPlayDurationEvent,
                                                             std::make_unique<FloatSaveRow>(1.f));
    EXPECT_EQ(&again, passedRow);

    // Without a default the new rows start as false, 0 and a string with no value, which is not
    // the same as an empty string.
    EXPECT_EQ(BoolSaveTable::Ins()->GetOrDefault(BoolSaveId::RewardedCowFarmer).value, false);
    EXPECT_EQ(IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex).value, 0);
    EXPECT_FALSE(StringSaveTable::Ins()->GetOrDefault(StringSaveId::SavePath).value.has_value());
    EXPECT_EQ(StringSaveTable::Ins()->GetOrDefault(StringSaveId::SavePath).id, StringSaveId{})
        << "the table does not set the id";
}

TEST(SaveTables, ATableFirstUsedAfterASceneLoadSeesUnflushedChanges) {
    Game game("after-scene-load");
    game.scenes.addToBuildList({"next", nullptr, nullptr});
    IntSaveRow& row = IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex);
    row.value = 7;
    IntSaveTable::Ins()->Alert();
    StringSaveTable::Ins()->GetOrDefault(StringSaveId::SaveVersion, std::make_unique<StringSaveRow>("1.0.0"));
    // Unlike loadScene(), this switches at once, before any frame has run, so the changes exist
    // only in memory at this point.
    game.scenes.loadSceneNow(0);  // before any flush

    EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex), &row) << "rows stay the same objects";
    EXPECT_EQ(StringSaveTable::Ins()->Get(StringSaveId::SaveVersion)->value, "1.0.0");
    // The object that carries the tables must survive the scene change, or the unflushed rows
    // would be lost with it.
    EXPECT_NE(game.world.findObject("SaveTable"), nullptr);
}

TEST(SaveTables, ASecondRunReadsWhatTheFirstStored) {
    auto folder = freshFolder("second-run");
    {
        Game game("second-run");
        FloatSaveTable::Ins()->GetOrDefault(FloatSaveId::PlayDuration).value = 12.5f;
        FloatSaveTable::Ins()->Alert();
        game.loop.runFrame();
    }
    {
        // This run has no frame loop: reading a table needs only the data folder and a world with
        // a scene.
        engine::Application app;
        app.setPersistentDataPath(folder);
        engine::World world;
        world.createScene("level");
        // A missing row would come back as 0, so 12.5 can only have been read from the file.
        EXPECT_EQ(FloatSaveTable::Ins()->GetOrDefault(FloatSaveId::PlayDuration).value, 12.5f);
    }
}

TEST(SaveTables, AnUnreadableRowIsReportedAndTheRestOfTheTableLoads) {
    auto folder = freshFolder("bad-row");
    {
        std::ofstream out(folder / "SaveFile.es3");
        // Row 4 is good, row x has a key that is no number, and row 1 has a text for its value.
        // Only the first may load, while each of the others gets its own message.
        out << R"({"Int_Table": {"4": {"id": 4, "value": 3}, "x": {"value": 1}, "1": {"value": "nine"}}})";
    }
    engine::LogCapture capture;
    engine::Application app;
    app.setPersistentDataPath(folder);
    engine::World world;
    world.createScene("level");
    EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)->value, 3);
    EXPECT_EQ(IntSaveTable::Ins()->rowCount(), 1u);
    EXPECT_TRUE(capture.contains("Save table Int_Table: row x: the id is not a whole number"));
    EXPECT_TRUE(capture.contains("Save table Int_Table: row 1: value is a text (\"nine\"), not a number"));
}

TEST(SaveTables, EveryTableKeyIsListedOnce) {
    // A set drops repeated keys, so it is smaller than the list as soon as one key appears twice.
    std::set<std::string_view> keys(SaveTableKeys::All.begin(), SaveTableKeys::All.end());
    EXPECT_EQ(keys.size(), SaveTableKeys::All.size());
    EXPECT_EQ(BoolSaveTable().tableName, "Bool_Table");
    EXPECT_EQ(StringSaveTable().tableName, "String_Table");
}

}  // namespace
