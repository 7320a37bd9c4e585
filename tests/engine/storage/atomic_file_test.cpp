/*
 * Tests the file functions that the storage code rests on, each in its own temporary folder.
 * Writes are checked by what is left on disk afterwards: the file, its backup and no stray
 * temporary file. Reads and moves are checked by how they report failure, through a state or an
 * empty path together with an error text.
 */
#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/temp_folder.h"

namespace engine {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

TEST(AtomicFile, aWriteReplacesTheFileAndKeepsTheOldOneAsTheBackupWhenAsked) {
    TempFolder folder;
    std::filesystem::path path = folder / "data.json";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "one", FileBackup::Keep, error)) << error;
    // There was no earlier file, so there was nothing to keep as a backup.
    EXPECT_FALSE(std::filesystem::exists(backupPathOf(path)));
    ASSERT_TRUE(writeFileAtomically(path, "two", FileBackup::Keep, error)) << error;
    ASSERT_TRUE(writeFileAtomically(path, "three", FileBackup::None, error)) << error;
    EXPECT_EQ(readText(path), "three");
    // The write of "three" replaced "two" without a backup, so the backup still dates from the
    // write of "two", which had kept "one".
    EXPECT_EQ(readText(backupPathOf(path)), "one");
    ASSERT_TRUE(writeFileAtomically(path, "four", FileBackup::Keep, error)) << error;
    EXPECT_EQ(readText(backupPathOf(path)), "three");
    // The two are data.json and its backup; a third would be a temporary file left behind.
    EXPECT_EQ(testing::countFilesStartingWith(folder.path(), "data.json"), 2);
}

TEST(AtomicFile, aWriteCreatesMissingFolders) {
    TempFolder folder;
    std::filesystem::path path = folder.path() / "a" / "b" / "data.json";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "text", FileBackup::Keep, error)) << error;
    EXPECT_EQ(readText(path), "text");
}

TEST(AtomicFile, aFailedWriteLeavesTheOldFileAndItsBackupUntouched) {
    TempFolder folder;
    // A name so long that the backup's temporary name is too long for the file system: the
    // write fails after its own temporary file was written, before anything is replaced.
    std::filesystem::path path = folder / (std::string(246, 'd') + ".json");
    std::string error;
    // The name has 246 + 5 = 251 characters. Adding .tmp or .bak gives 255, the usual limit for
    // one name, while .bak.tmp gives 259 and fails. Writes with FileBackup::None therefore still
    // work here.
    ASSERT_TRUE(writeFileAtomically(path, "old", FileBackup::None, error)) << error;
    // The backup is written directly, because a write with FileBackup::Keep cannot succeed for
    // this name.
    testing::writeText(backupPathOf(path), "old");
    ASSERT_TRUE(writeFileAtomically(path, "current", FileBackup::None, error)) << error;
    EXPECT_FALSE(writeFileAtomically(path, "new", FileBackup::Keep, error));
    EXPECT_NE(error.find(".json.bak.tmp"), std::string::npos) << error;
    // The failed write must also remove the temporary file it had already finished.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_EQ(readText(path), "current");
    EXPECT_EQ(readText(backupPathOf(path)), "old");
}

TEST(AtomicFile, readingTellsAMissingFileFromOneThatCannotBeRead) {
    TempFolder folder;
    EXPECT_EQ(readWholeFile(folder / "none").state, FileReadState::Missing);
    // A folder exists but has no content to read as a file, which gives a failure that is not
    // Missing.
    std::filesystem::create_directory(folder / "a folder");
    FileRead failed = readWholeFile(folder / "a folder");
    EXPECT_EQ(failed.state, FileReadState::Failed);
    EXPECT_FALSE(failed.error.empty());
    // Long enough that a reader working in modest chunks has to join several of them correctly.
    std::string text(200000, 'x');
    writeText(folder / "big", text);
    FileRead read = readWholeFile(folder / "big");
    EXPECT_EQ(read.state, FileReadState::Read);
    EXPECT_EQ(read.text, text);
}

TEST(AtomicFile, aFileMovedAsideKeepsItsContentAndAMissingFileCannotBeMoved) {
    TempFolder folder;
    writeText(folder / "data.json", "damaged");
    std::string error;
    std::filesystem::path aside = moveAside(folder / "data.json", error);
    ASSERT_FALSE(aside.empty()) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "data.json"));
    EXPECT_EQ(readText(aside), "damaged");
    // The file was moved away above, so the second attempt finds nothing. Failure shows as an
    // empty path with the error set.
    EXPECT_TRUE(moveAside(folder / "data.json", error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
