/*
 * Drives a save through its life in a temporary folder: values written in memory, handed over by a
 * store, awaited, then checked in the raw file or through a second instance. Destroying an
 * instance also stores what is pending, so many tests use an inner scope to finish the writing
 * before they look at the disk. Other tests plant broken files before construction, because
 * loading happens in the constructor, and then check the copies set aside, the backup and the log.
 * The last ones cover snapshots that overtake each other, reloading, and a folder that cannot be
 * written at first.
 */
#include "engine/storage/save_file.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "tests/engine/storage/temp_folder.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::countFilesStartingWith;
using testing::firstFileStartingWith;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

// Matches set-aside copies of the main file only; those of the backup begin with
// "SaveFile.es3.bak.damaged-" and are counted separately.
const std::string damagedPrefix = "SaveFile.es3.damaged-";

// Only row "0" depends on the level, so tables of two levels differ in a single number. The empty
// list needs json::array(), as bare braces would not give an array.
json roomsTable(int level) {
    return json::object({{"0", {{"id", 0}, {"level", level}, {"upgrades", {1, 2, 3}}}},
                         {"1", {{"id", 1}, {"level", 0}, {"upgrades", json::array()}}}});
}

TEST(SaveFile, everyKindOfJsonValueSurvivesAStoreAndALoadInANewInstance) {
    TempFolder folder;
    const std::vector<std::pair<std::string, json>> values = {
        {"null", nullptr},
        {"false", false},
        {"true", true},
        {"zero", 0},
        {"negative", -123456789012LL},
        {"largest unsigned", std::numeric_limits<std::uint64_t>::max()},
        {"float", 0.1},
        {"whole float", 5.0},
        {"tiny float", 1e-300},
        {"empty string", ""},
        {"string", "quote \" backslash \\ newline \n tab \t unicode \xC3\xA9\xE2\x82\xAC \xF0\x9F\x8D\xAC"},
        {"empty array", json::array()},
        {"nested array", json::array({1, json::array({2, json::array({3})}), "x", nullptr})},
        {"empty object", json::object()},
        {"Rooms_Table", roomsTable(7)},
        {"key with \"quotes\" and \xC3\xA9", 1},
    };
    {
        // Closed before the second instance opens, so what that one reads can only have come from
        // disk.
        SaveFile save(folder.path());
        for (const auto& [key, value] : values) save.write(key, value);
        save.store();
        EXPECT_TRUE(save.waitUntilStored());
    }
    SaveFile loaded(folder.path());
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(loaded.has(key));
        json read = loaded.read(key);
        EXPECT_EQ(read, value);
        // The library compares 5.0 and 5 as equal, so the check above would miss a float that came
        // back as an integer.
        EXPECT_EQ(read.is_number_float(), value.is_number_float());
    }
}

TEST(SaveFile, aMissingFileIsAnEmptySaveAndNothingIsWrittenUntilAValueIs) {
    TempFolder folder;
    LogCapture log;
    {
        SaveFile save(folder.path());
        EXPECT_FALSE(save.has("Int_Table"));
        // The fallback is only returned, not stored: otherwise the file would exist below.
        EXPECT_EQ(save.read("Int_Table", 42), json(42));
        save.store();
        // With nothing to write, waiting still reports success.
        EXPECT_TRUE(save.waitUntilStored());
    }
    // Looked at after the scope, since the destructor could have written a file too.
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveFile.es3"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(SaveFile, aKeyWrittenThenStoredIsFoundByANewInstanceAndADeletedKeyIsGone) {
    TempFolder folder;
    {
        SaveFile save(folder.path());
        save.write("Int_Table", json::object({{"4", {{"id", 4}, {"value", 2}}}}));
        save.write("Bool_Table", json::object());
        save.store();
        save.waitUntilStored();
        // The key is already on disk from the first store, so the deletion has to take it out of
        // an existing file, not just out of memory.
        save.deleteKey("Bool_Table");
        EXPECT_FALSE(save.has("Bool_Table"));
        save.store();
        save.waitUntilStored();
    }
    SaveFile loaded(folder.path());
    EXPECT_EQ(loaded.read("Int_Table")["4"]["value"], 2);
    EXPECT_FALSE(loaded.has("Bool_Table"));
}

TEST(SaveFile, aKeyChangedBetweenStoresIsWrittenAnewWhileUnchangedKeysStayAsTheyWere) {
    TempFolder folder;
    SaveFile save(folder.path());
    save.write("Rooms_Table", roomsTable(1));
    save.write("Int_Table", json::object({{"4", {{"value", 0}}}}));
    save.store();
    save.waitUntilStored();
    // Int_Table is left alone from here on, yet each later file must still contain it in full.
    save.write("Rooms_Table", roomsTable(2));
    save.store();
    save.waitUntilStored();
    save.write("Rooms_Table", roomsTable(3));
    save.store();
    save.waitUntilStored();

    json onDisk = json::parse(readText(save.path()));
    // Compares the whole object, so a stale level, a lost key or an extra one fails.
    EXPECT_EQ(onDisk, json::object({{"Rooms_Table", roomsTable(3)}, {"Int_Table", {{"4", {{"value", 0}}}}}}));
}

TEST(SaveFile, theFileIsAPlainJsonObjectWithOneKeyPerLine) {
    TempFolder folder;
    SaveFile save(folder.path());
    save.write("b", roomsTable(1));
    save.write("a", "text");
    save.store();
    save.waitUntilStored();
    std::string text = readText(save.path());
    EXPECT_EQ(json::parse(text), json::object({{"a", "text"}, {"b", roomsTable(1)}}));
    // "b" was written first, but "a" leads the file: keys come out sorted, not in order of
    // writing.
    EXPECT_EQ(text.substr(0, 13), "{\n\"a\": \"text\"");
    // Four line ends for two keys: after the opening brace, after each key's line and after the
    // closing brace.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

TEST(SaveFile, storingKeepsTheFileItReplacesAsTheBackup) {
    TempFolder folder;
    SaveFile save(folder.path());
    save.write("Rooms_Table", roomsTable(1));
    save.store();
    save.waitUntilStored();
    // The first store replaces nothing, so there is no backup yet.
    EXPECT_FALSE(std::filesystem::exists(backupPathOf(save.path())));
    save.write("Rooms_Table", roomsTable(2));
    save.store();
    save.waitUntilStored();
    EXPECT_EQ(json::parse(readText(backupPathOf(save.path())))["Rooms_Table"], roomsTable(1));
    EXPECT_EQ(json::parse(readText(save.path()))["Rooms_Table"], roomsTable(2));
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveFile.es3.tmp"));
}

TEST(SaveFile, aDamagedFileIsKeptAsideAndTheBackupIsLoaded) {
    TempFolder folder;
    {
        SaveFile save(folder.path());
        save.write("Rooms_Table", roomsTable(1));
        save.store();
        save.waitUntilStored();
        // Not stored explicitly; the destructor does it, which moves level 1 to the backup and
        // leaves level 2 in the main file.
        save.write("Rooms_Table", roomsTable(2));
    }
    const std::string damaged = "{\"Rooms_Table\": {\"0\": {\"level\": 2";
    writeText(folder / "SaveFile.es3", damaged);

    LogCapture log;
    {
        SaveFile save(folder.path());
        EXPECT_EQ(save.read("Rooms_Table"), roomsTable(1));
        EXPECT_EQ(log.countAtLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains("Save file loaded from backup " + backupPathOf(save.path()).string()));
    }
    std::filesystem::path aside = firstFileStartingWith(folder.path(), damagedPrefix);
    ASSERT_FALSE(aside.empty());
    // Eight digits, six digits, then an optional number that keeps names apart when the rest is
    // equal.
    EXPECT_TRUE(std::regex_match(aside.filename().string(),
                                 std::regex(R"(SaveFile\.es3\.damaged-\d{8}-\d{6}(-\d+)?)")));
    EXPECT_EQ(readText(aside), damaged);
    // Loading from the backup puts the main file back even when nothing else is written.
    EXPECT_EQ(json::parse(readText(folder / "SaveFile.es3"))["Rooms_Table"], roomsTable(1));
}

// Each of these is refused without a crash, kept byte for byte, and the save starts empty.
TEST(SaveFile, aDamagedFileWithNoBackupStartsEmptyAndKeepsTheDamagedCopy) {
    // Ends in a line end, a brace and a line end, so dropping three characters below removes just
    // the closing brace and leaves both keys whole.
    std::string good = "{\n\"Int_Table\": {\"4\": {\"id\": 4, \"value\": 3}},\n\"Rooms_Table\": {}\n}\n";
    // The binary text passes its length, 11, because it starts with a zero byte that would
    // otherwise end it at once. The last case is an object at the top, so only its depth can get
    // it refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before the closing brace", good.substr(0, good.size() - 3)},
        {"empty", ""},
        {"only spaces", "  \n "},
        {"an array", "[1, 2, 3]"},
        {"a number", "12"},
        {"binary", std::string("\0\x01\xff\xfe{\"a\":1}", 11)},
        {"invalid UTF-8 in a string", "{\"a\": \"\xc3\x28\"}"},
        {"two objects", "{\"a\": 1}{\"b\": 2}"},
        {"a number too large", "{\"a\": 1e999999}"},
        {"nested too deeply", std::string(100000, '[') + std::string(100000, ']')},
        {"objects nested too deeply", "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A fresh folder per case, so no backup or damaged copy from the case before can be found.
        TempFolder folder;
        writeText(folder / "SaveFile.es3", text);
        LogCapture log;
        {
            SaveFile save(folder.path());
            EXPECT_FALSE(save.has("Int_Table"));
            EXPECT_EQ(log.countAtLevel(LogLevel::Error), 1);
            EXPECT_TRUE(log.contains("Save file starts empty: there is no backup"));
            save.write("Int_Table", json::object());
        }
        std::filesystem::path aside = firstFileStartingWith(folder.path(), damagedPrefix);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readText(aside), text);
        // Only the new key is there: nothing salvaged from the damaged text slips into the new
        // save.
        EXPECT_EQ(json::parse(readText(folder / "SaveFile.es3")),
                  json::object({{"Int_Table", json::object()}}));
    }
}

TEST(SaveFile, aDamagedBackupIsKeptAsideTooAndTheSaveStartsEmpty) {
    TempFolder folder;
    writeText(folder / "SaveFile.es3", "{\"a\": ");
    writeText(folder / "SaveFile.es3.bak", "{\"a\": 1");
    LogCapture log;
    SaveFile save(folder.path());
    EXPECT_FALSE(save.has("a"));
    // The damaged main file counts as the one error, the damaged backup as the one warning.
    EXPECT_EQ(log.countAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.countAtLevel(LogLevel::Warning), 1);
    EXPECT_EQ(countFilesStartingWith(folder.path(), damagedPrefix), 1);
    EXPECT_EQ(countFilesStartingWith(folder.path(), "SaveFile.es3.bak.damaged-"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveFile.es3.bak"));
}

TEST(SaveFile, filesDamagedInTheSameSecondAreKeptUnderDistinctNames) {
    TempFolder folder;
    for (int i = 0; i < 3; ++i) {
        writeText(folder / "SaveFile.es3", "{" + std::to_string(i));
        LogCapture log;
        // Constructing is enough to set the file aside, which frees the name for the next round.
        SaveFile save(folder.path());
    }
    EXPECT_EQ(countFilesStartingWith(folder.path(), damagedPrefix), 3);
}

TEST(SaveFile, aNewerSnapshotReplacesOneNotYetWrittenAndTheFileEndsWithTheNewest) {
    TempFolder folder;
    // A large value keeps the writer busy, so snapshots pile up behind it.
    json big = json::array();
    for (int i = 0; i < 200000; ++i) big.push_back(i);
    SaveFile save(folder.path());
    // Written once; afterwards only the counter changes, but every snapshot still includes the big
    // value.
    save.write("big", big);
    const int stores = 30;
    for (int i = 1; i <= stores; ++i) {
        save.write("counter", i);
        save.store();
    }
    EXPECT_TRUE(save.waitUntilStored());
    SaveWriterStats stats = save.writerStats();
    EXPECT_EQ(stats.submitted, stores);
    // At least one of the 30 snapshots must have been skipped, while the counter below proves that
    // the last was not.
    EXPECT_LT(stats.written, stores);
    EXPECT_EQ(json::parse(readText(save.path()))["counter"], stores);
}

TEST(SaveFile, changesNotYetStoredReachTheDiskWhenTheSaveFileIsDestroyed) {
    TempFolder folder;
    {
        SaveFile save(folder.path());
        // No store follows, so only the destructor can bring this to disk.
        save.write("Resource_Table", json::object({{"0", {{"amount", 1.5e12}}}}));
    }
    SaveFile loaded(folder.path());
    EXPECT_EQ(loaded.read("Resource_Table")["0"]["amount"], 1.5e12);
}

TEST(SaveFile, loadingTheDefaultFileAgainDropsChangesThatWereNeverStored) {
    TempFolder folder;
    SaveFile save(folder.path());
    save.write("kept", 1);
    save.store();
    save.write("dropped", 2);
    // Called without waiting for the store, so "kept" must survive even if its snapshot was still
    // on its way to disk. "dropped" came after that snapshot and exists only in memory.
    save.loadDefaultFile();
    EXPECT_TRUE(save.has("kept"));
    EXPECT_FALSE(save.has("dropped"));
}

TEST(SaveFile, aStoreThatCannotReachTheDiskIsReportedAndSucceedsOnceTheFolderIsUsable) {
    TempFolder folder;
    writeText(folder / "blocker", "a file where the save folder should be");
    LogCapture log;
    // The save folder's path is a regular file, so nothing can be created beneath it.
    SaveFile save(folder / "blocker");
    save.write("a", 1);
    save.store();
    EXPECT_FALSE(save.waitUntilStored());
    EXPECT_EQ(log.countAtLevel(LogLevel::Error), 1);

    std::filesystem::remove(folder / "blocker");
    // A new value tells this store apart from a late retry of the first snapshot, which would
    // leave 1.
    save.write("a", 2);
    save.store();
    EXPECT_TRUE(save.waitUntilStored());
    EXPECT_EQ(json::parse(readText(save.path()))["a"], 2);
    // Still one: the recovery is logged, but not as another error.
    EXPECT_EQ(log.countAtLevel(LogLevel::Error), 1);
    bool recovered = false;
    for (const std::string& text : log.texts())
        recovered = recovered || text.find("stored again") != std::string::npos;
    EXPECT_TRUE(recovered);
}

}  // namespace
}  // namespace engine
