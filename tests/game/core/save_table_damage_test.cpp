// Save tables over a file that reads as JSON but holds what the tables cannot use: damaged
// tables, values out of range, values the game itself pushed past what a save can hold.

#include "game/core/general_save_tables.h"
#include "game/resources/resource_save_table.h"
#include "game/core/saved_value_checks.h"
#include "tests/support/test_folder.h"

#include "engine/app/frame_loop.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using namespace game;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes as they are on disk, so the copy set aside can be compared exactly.
// A file that cannot be opened gives an empty text.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the whole text is written
// before a run opens the file.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Searching backwards from position 0 can match only at the start of the name, which makes it a
// prefix test. Subfolders are not entered.
int countFilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// One run of the tables over a data folder, flushed by its frame loop.
struct TableRun {
    // The data folder is set before any table is used, so the tables load from the test's folder.
    // The loop takes references to the other four members and is therefore declared last.
    explicit TableRun(const std::filesystem::path& folder) : scenes(world), loop(world, scenes, input, app) {
        app.setPersistentDataPath(folder);
        world.createScene("level");
        loop.setClock(engine::ClockMode::AsFastAsPossible);
    }
    // One frame hands the changes over, and the wait makes sure that they are on disk before the
    // file is read. The check is an EXPECT because ASSERT needs a function that returns void. Text
    // that does not parse gives a discarded value instead of an exception.
    json flushedFile() {
        loop.runFrame();
        EXPECT_TRUE(SaveTableManager::Ins()->saveFile().waitUntilStored());
        return json::parse(readText(app.persistentDataPath() / "SaveFile.es3"), nullptr, false);
    }
    engine::Application app;
    engine::World world;
    engine::SceneManager scenes;
    engine::Input input;
    engine::FrameLoop loop;
};

// Row keys are the numeric ids written as text: 0 is Cash and 1 is Diamond.
const json goodResources = {{"0", {{"id", 0}, {"amount", 5000.0}}}, {"1", {{"id", 1}, {"amount", 40.0}}}};
// The value 1 differs from the 0 that the backup holds for this row, so the test can tell which of
// the two files a table came from.
const json goodInts = {{"4", {{"id", 4}, {"value", 1}}}};

// Each damaged table sits in a file that parses; the backup holds good copies of both tables.
TEST(SaveTableDamage, aDamagedTableIsKeptAsideAndItsCopyInTheBackupIsUsed) {
    // Each case spoils Resource_Table in another way and leaves Int_Table good, since recovery has
    // to work table by table and not for the file as a whole.
    const std::vector<std::pair<std::string, json>> cases = {
        {"the table is a text", {{"Resource_Table", "0:5000"}, {"Int_Table", goodInts}}},
        {"an amount as text",
         {{"Resource_Table", {{"0", {{"id", 0}, {"amount", "5000"}}}, {"1", {{"id", 1}, {"amount", 40.0}}}}},
          {"Int_Table", goodInts}}},
        {"an amount of null", {{"Resource_Table", {{"0", {{"id", 0}, {"amount", nullptr}}}}}, {"Int_Table", goodInts}}},
        {"a row that is a number", {{"Resource_Table", {{"0", 5000}}}, {"Int_Table", goodInts}}},
        {"a row id that is not a number", {{"Resource_Table", {{"cash", {{"amount", 1.0}}}}}, {"Int_Table", goodInts}}},
    };
    for (const auto& [name, mainFile] : cases) {
        SCOPED_TRACE(name);
        // A new folder for each case keeps the copies set aside by earlier cases out of the count
        // below.
        auto folder = freshTestFolder("save-table-damage");
        const std::string mainText = mainFile.dump();
        writeText(folder / "SaveFile.es3", mainText);
        writeText(folder / "SaveFile.es3.bak",
                  json{{"Resource_Table", goodResources}, {"Int_Table", {{"4", {{"id", 4}, {"value", 0}}}}}}.dump());
        // The capture starts before the run, because the tables load and log their messages on
        // first use.
        engine::LogCapture log;
        TableRun run(folder);
        EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount, 5000.0);
        EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Diamond)->amount, 40.0);
        EXPECT_TRUE(log.contains("Save table Resource_Table loaded from the backup"));
        // A good table of the same file is not replaced by its older copy.
        EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)->value, 1);

        // The rest of the copy's name is not fixed here, so it is found by its prefix; its content
        // must be the spoiled main file, byte for byte.
        ASSERT_EQ(countFilesStartingWith(folder, "SaveFile.es3.damaged-"), 1);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("SaveFile.es3.damaged-", 0) == 0) {
                EXPECT_EQ(readText(entry.path()), mainText);
            }
        }
        // No Alert() was called, so this also shows that a recovered table is written back without
        // any change from the game.
        json disk = run.flushedFile();
        EXPECT_EQ(disk["Resource_Table"], goodResources);
    }
}

TEST(SaveTableDamage, aDamagedTableWithoutAGoodBackupKeepsTheRowsThatCanBeRead) {
    auto folder = freshTestFolder("save-table-damage-no-backup");
    // Row 0 is good and row 1 has a text for its amount. The backup's only row has a null amount,
    // so neither file holds a complete table.
    writeText(folder / "SaveFile.es3",
              R"({"Resource_Table": {"0": {"id": 0, "amount": 5000}, "1": {"id": 1, "amount": "many"}}})");
    writeText(folder / "SaveFile.es3.bak", R"({"Resource_Table": {"0": {"amount": null}}})");
    engine::LogCapture log;
    TableRun run(folder);
    EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount, 5000.0);
    // The unreadable row is absent, not filled with a default amount; its old text remains in the
    // copy set aside.
    EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Diamond), nullptr);
    EXPECT_EQ(countFilesStartingWith(folder, "SaveFile.es3.damaged-"), 1);
    json disk = run.flushedFile();
    EXPECT_EQ(disk["Resource_Table"], json({{"0", {{"id", 0}, {"amount", 5000.0}}}}));
}

// Values the game reached itself: a cash amount that overflowed, a play time a float cannot
// hold. What is written must read back as written.
TEST(SaveTableDamage, valuesPastWhatASaveHoldsAreClampedBeforeTheyAreWrittenAndReadBackAsWritten) {
    auto folder = freshTestFolder("save-table-write-range");
    {
        TableRun run(folder);
        // JSON has no infinity, and the library writes it as null, which the first test above
        // counts as a damaged amount. The clamp before writing prevents that.
        ResourceSaveTable::Ins()->GetOrDefault(ResourceSaveId::Cash).amount = std::numeric_limits<double>::infinity();
        ResourceSaveTable::Ins()->GetOrDefault(ResourceSaveId::Diamond).amount = -1e300;
        // An alert stands for the whole table, so one call covers both changed rows.
        ResourceSaveTable::Ins()->Alert();
        FloatSaveTable::Ins()->GetOrDefault(FloatSaveId::PlayDuration).value = float(1e39);
        FloatSaveTable::Ins()->Alert();
        json disk = run.flushedFile();
        ASSERT_TRUE(disk["Resource_Table"]["0"]["amount"].is_number());
        // The amount is a double, but it is limited to the range of a float, and on the negative
        // side just the same.
        EXPECT_EQ(disk["Resource_Table"]["0"]["amount"].get<double>(), double(std::numeric_limits<float>::max()));
        EXPECT_EQ(disk["Resource_Table"]["1"]["amount"].get<double>(), -double(std::numeric_limits<float>::max()));
        ASSERT_TRUE(disk["Float_Table"]["1"]["value"].is_number());
        // The play time has a smaller limit than the amounts, and the clamp changes the row in
        // memory too, so the game and the file agree.
        EXPECT_EQ(FloatSaveTable::Ins()->Get(FloatSaveId::PlayDuration)->value, float(largestSavedCount))
            << "the game goes on with the value it wrote";
    }
    engine::LogCapture log;
    // The first run ended with its block, so this one has to take its values from the file.
    TableRun again(folder);
    EXPECT_EQ(ResourceSaveTable::Ins()->Get(ResourceSaveId::Cash)->amount, double(std::numeric_limits<float>::max()));
    EXPECT_EQ(FloatSaveTable::Ins()->Get(FloatSaveId::PlayDuration)->value, float(largestSavedCount));
    // The clamped values must themselves pass the check on reading, or every later start would
    // warn about them again.
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Warning), 0) << "what was written reads back unchanged";
    EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0);
}

// Each stored value is out of the range of its field or of the game; it is clamped on read,
// with a warning naming its table and row, never converted with undefined results.
TEST(SaveTableDamage, outOfRangeStoredValuesAreClampedOnReadWithAWarningNamingTheRow) {
    struct Case {
        std::string stored;  // the Int_Table row 4 and Float_Table row 1 values
        // Only the expectation for the table that the case stores is checked; the other one stays
        // 0.
        int renovations;
        float playTime;
    };
    // The integers go wrong in different ways when narrowed: 1099511627776 is 2^40, whose low 32
    // bits are all zero, and 18446744073709551615 is 2^64 - 1, which turns into -1 as a signed
    // number. 2147483647 fits an int but must still be clamped, so the limit lies below it.
    const std::vector<Case> cases = {
        {R"("4": {"value": 1e300})", largestSavedCount, 0},
        {R"("4": {"value": -3})", 0, 0},
        {R"("4": {"value": 2147483647})", largestSavedCount, 0},
        {R"("4": {"value": 1099511627776})", largestSavedCount, 0},
        {R"("4": {"value": -1e300})", 0, 0},
        {R"("4": {"value": 18446744073709551615})", largestSavedCount, 0},
        {R"("1": {"value": 1e300})", 0, float(largestSavedCount)},
        {R"("1": {"value": -1e39})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto folder = freshTestFolder("save-table-read-range");
        // The row key decides the table: a case that starts with row 1 belongs to Float_Table, the
        // others to Int_Table.
        bool isFloat = c.stored.rfind("\"1\"", 0) == 0;
        std::string table = isFloat ? "Float_Table" : "Int_Table";
        // For the second case this gives {"Int_Table": {"4": {"value": -3}}}. The row has no id
        // field, so the key alone has to identify it.
        writeText(folder / "SaveFile.es3", "{\"" + table + "\": {" + c.stored + "}}");
        engine::LogCapture log;
        TableRun run(folder);
        if (isFloat) {
            EXPECT_EQ(FloatSaveTable::Ins()->Get(FloatSaveId::PlayDuration)->value, c.playTime);
        } else {
            EXPECT_EQ(IntSaveTable::Ins()->Get(IntSaveId::RenovateIndex)->value, c.renovations);
        }
        bool named = false;
        for (const std::string& line : log.texts())
            named = named || line.rfind("Save table " + table + ": row " + (isFloat ? "1" : "4") + ": value", 0) == 0;
        EXPECT_TRUE(named);
        EXPECT_EQ(countFilesStartingWith(folder, "SaveFile.es3.damaged-"), 0) << "a clamp is not damage";
    }
}

// A run whose last state cannot reach the disk ends saying so, and the program learns of it.
TEST(SaveTableDamage, aRunWhoseLastSaveDidNotReachTheDiskIsReported) {
    auto folder = freshTestFolder("save-table-unstored");
    // No file can be created below a path that is itself a file, so the save fails without any
    // change to folder permissions.
    writeText(folder / "not-a-folder", "a file where the data folder should be");
    engine::LogCapture log;
    {
        TableRun run(folder / "not-a-folder");
        IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex).value = 1;
        IntSaveTable::Ins()->Alert();
        run.loop.runFrame();
        // The run is told to quit and then destroyed at the end of the block; the result is read
        // only after that, from a static function that needs no running game.
        run.world.notifyQuit();
    }
    EXPECT_FALSE(SaveTableManager::lastRunStored());
    EXPECT_EQ(log.count("Save file " + (folder / "not-a-folder" / "SaveFile.es3").string() +
                        ": the last state of this run did not reach the disk"),
              1);
    {
        // A good run afterwards must turn the result back to true, so the failure does not stick
        // to later runs in the same program.
        TableRun run(folder);
        IntSaveTable::Ins()->GetOrDefault(IntSaveId::RenovateIndex).value = 1;
        IntSaveTable::Ins()->Alert();
        run.loop.runFrame();
        run.world.notifyQuit();
    }
    EXPECT_TRUE(SaveTableManager::lastRunStored());
}

}  // namespace
