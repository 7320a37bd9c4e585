/*
 * Tests Preferences against real prefs.json files in temporary folders. Most tests set values
 * through one instance and read them through a second on the same folder, so the answer comes from
 * disk and not from memory. Others write the file by hand to try foreign types or damaged content.
 * Scopes matter throughout, because destroying an instance saves its pending changes.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/log.h"
#include "tests/engine/storage/temp_folder.h"

namespace engine {
namespace {

using testing::firstFileStartingWith;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

TEST(Preferences, intsFloatsAndStringsSurviveASaveAndALoadInANewInstance) {
    TempFolder folder;
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::min()};
    // Includes a fraction with no exact binary form, a whole number that must stay a float, a very
    // large value and the smallest normal float, which needs its exponent kept.
    const std::vector<float> floats = {0.0f, 0.1f, -2.5f, 5.0f, 1e30f, std::numeric_limits<float>::min()};
    // Covers the empty string, characters that JSON has to escape, and UTF-8 sequences of two and
    // four bytes.
    const std::vector<std::string> strings = {"", "plain", "quote \" newline \n \xC3\xA9\xF0\x9F\x8D\xAC"};
    {
        Preferences prefs(folder.path());
        for (size_t i = 0; i < ints.size(); ++i) prefs.setInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) prefs.setFloat("float" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i) prefs.setString("string" + std::to_string(i), strings[i]);
        prefs.setFloat("CurSec", 12.25f);
        prefs.setInt("_isClickTutorialEnded", 1);
        EXPECT_TRUE(prefs.save());
    }
    Preferences loaded(folder.path());
    // The fallbacks, 7 and "fallback", are not among the stored values, so a lost key cannot pass
    // as a loaded one.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(loaded.getInt("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(loaded.getFloat("float" + std::to_string(i), 7), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(loaded.getString("string" + std::to_string(i), "fallback"), strings[i]);
    EXPECT_EQ(loaded.getFloat("CurSec"), 12.25f);
    EXPECT_EQ(loaded.getInt("_isClickTutorialEnded"), 1);
}

TEST(Preferences, aGetterOfAnotherTypeOrAMissingKeyGivesTheFallback) {
    TempFolder folder;
    writeText(
        folder / "prefs.json",
        R"({"int": 3, "float": 2.5, "whole float": 2.0, "string": "7", "huge": 99999999999, "list": [1]})");
    // Conversion goes one way only. An int can be read as a float, so 3 gives 3.0, but a float is
    // refused as an int even when whole. 99999999999 is beyond the int maximum of 2147483647 and
    // gives the fallback, not a cut-off number. The list has no matching getter, yet its key still
    // counts as present.
    Preferences prefs(folder.path());
    EXPECT_EQ(prefs.getInt("missing", -1), -1);
    EXPECT_EQ(prefs.getInt("float", -1), -1);
    EXPECT_EQ(prefs.getInt("whole float", -1), -1);
    EXPECT_EQ(prefs.getInt("string", -1), -1);
    EXPECT_EQ(prefs.getInt("huge", -1), -1);
    EXPECT_EQ(prefs.getInt("list", -1), -1);
    EXPECT_EQ(prefs.getFloat("string", -1), -1);
    EXPECT_EQ(prefs.getFloat("int", -1), 3.0f);
    EXPECT_EQ(prefs.getString("int", "none"), "none");
    EXPECT_TRUE(prefs.has("list"));
}

TEST(Preferences, aValueSetWithAnotherTypeTakesThatType) {
    TempFolder folder;
    Preferences prefs(folder.path());
    prefs.setInt("CurSec", 3);
    prefs.setFloat("CurSec", 3.0f);
    EXPECT_EQ(prefs.getInt("CurSec", -1), -1);
    EXPECT_EQ(prefs.getFloat("CurSec", -1), 3.0f);
    prefs.save();
    Preferences loaded(folder.path());
    // The file must keep 3.0 apart from 3; if the float were written as a plain 3, this would
    // return 3 after loading.
    EXPECT_EQ(loaded.getInt("CurSec", -1), -1);
}

TEST(Preferences, deletingOneKeyOrAllKeysIsSaved) {
    TempFolder folder;
    {
        Preferences prefs(folder.path());
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        // Saved once with both keys, so the deletion below has to change a file that already holds
        // "a".
        prefs.save();
        prefs.deleteKey("a");
        EXPECT_FALSE(prefs.has("a"));
        EXPECT_TRUE(prefs.has("b"));
        prefs.save();
    }
    {
        Preferences prefs(folder.path());
        EXPECT_FALSE(prefs.has("a"));
        EXPECT_EQ(prefs.getInt("b"), 2);
        // No save follows, so the destructor has to write the emptied set for the last check to
        // hold.
        prefs.deleteAll();
        EXPECT_FALSE(prefs.has("b"));
    }
    Preferences prefs(folder.path());
    EXPECT_FALSE(prefs.has("b"));
}

TEST(Preferences, changesNotSavedAreSavedOnDestructionAndNothingIsWrittenWithoutChanges) {
    TempFolder folder;
    { Preferences prefs(folder.path()); }
    // The instance was opened and closed without a change, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    { Preferences(folder.path()).setString("name", "value"); }
    // The temporary above is destroyed at the end of its own statement, which saves the value
    // before this instance reads the folder.
    EXPECT_EQ(Preferences(folder.path()).getString("name"), "value");
}

TEST(Preferences, aFloatThatIsNotFiniteIsRefusedWithAWarning) {
    TempFolder folder;
    LogCapture log;
    Preferences prefs(folder.path());
    prefs.setFloat("CurSec", 4.0f);
    // JSON has no form for NaN or infinity. Both calls are refused, each with one warning, and the
    // earlier 4.0 stays in place.
    prefs.setFloat("CurSec", std::numeric_limits<float>::quiet_NaN());
    prefs.setFloat("CurSec", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.getFloat("CurSec"), 4.0f);
    EXPECT_EQ(log.countAtLevel(LogLevel::Warning), 2);
}

TEST(Preferences, aDamagedFileIsKeptAsideAndTheDefaultsAreUsed) {
    // The cases differ in kind: text cut off midway, no text at all, valid JSON that is not an
    // object, and bytes that are not JSON. The last passes its length of 3 because a zero byte
    // would otherwise end the string early.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", "{\"CurSec\": 12.5, \"_isClick"},
        {"empty", ""},
        {"an array", "[\"CurSec\"]"},
        {"binary", std::string("\xff\0\x7f", 3)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        writeText(folder / "prefs.json", text);
        // A new capture for each case, so the count of one error below belongs to this file alone.
        LogCapture log;
        {
            Preferences prefs(folder.path());
            EXPECT_EQ(log.countAtLevel(LogLevel::Error), 1);
            // The truncated text holds a complete CurSec entry, but nothing is salvaged from a
            // damaged file.
            EXPECT_FALSE(prefs.has("CurSec"));
            EXPECT_EQ(prefs.getFloat("CurSec", 1.0f), 1.0f);
            prefs.setInt("_isClickTutorialEnded", 1);
            // Saving must work straight after the damage was found: the old content was moved to
            // another name, so the new file does not overwrite it.
            EXPECT_TRUE(prefs.save());
        }
        std::filesystem::path aside = firstFileStartingWith(folder.path(), "prefs.json.damaged-");
        ASSERT_FALSE(aside.empty());
        // The file set aside must match the damaged one byte for byte, including the empty case.
        EXPECT_EQ(readText(aside), text);
        EXPECT_EQ(Preferences(folder.path()).getInt("_isClickTutorialEnded"), 1);
    }
}

}  // namespace
}  // namespace engine
