// The save file against what a crash, a hand edit or a hostile folder leaves behind: a main
// file gone or damaged next to a good backup, paths that are not regular files, folders where
// the temporary file or the backup should be.

#include "engine/storage/save_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "tests/engine/storage/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::countFilesStartingWith;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

const json progress = json::object({{"0", {{"id", 0}, {"amount", 12345.0}}}});

// A main file and its backup as two stores leave them: the backup holds the first state.
void storeTwice(const fs::path& folder) {
    SaveFile save(folder);
    save.write("Resource_Table", progress);
    save.store();
    ASSERT_TRUE(save.waitUntilStored());
    save.write("Later", 1);
    save.store();
    ASSERT_TRUE(save.waitUntilStored());
}

// The main file as it is on disk now, while the save that loaded it is still open: what a kill
// at this moment would leave for the next start.
json mainFileOnDisk(const fs::path& folder) {
    return json::parse(readText(folder / "SaveFile.es3"), nullptr, false);
}

TEST(SaveFileRecovery, aMissingMainFileLoadsTheBackupAndPutsTheMainFileBackAtOnce) {
    TempFolder folder;
    storeTwice(folder.path());
    fs::remove(folder / "SaveFile.es3");
    const std::string backupText = readText(folder / "SaveFile.es3.bak");

    LogCapture log;
    SaveFile save(folder.path());
    EXPECT_EQ(save.read("Resource_Table"), progress);
    EXPECT_TRUE(log.contains("Save file " + save.path().string() + " is missing; loaded from backup " +
                             backupPathOf(save.path()).string()));
    json onDisk = mainFileOnDisk(folder.path());
    ASSERT_TRUE(onDisk.is_object()) << "the recovered state must be on disk before the first store";
    EXPECT_EQ(onDisk["Resource_Table"], progress);
    EXPECT_EQ(readText(folder / "SaveFile.es3.bak"), backupText);

    // A store of an empty change must not rotate the good backup away either.
    save.write("Other", 2);
    save.store();
    ASSERT_TRUE(save.waitUntilStored());
    EXPECT_EQ(json::parse(readText(folder / "SaveFile.es3.bak"))["Resource_Table"], progress);
}

TEST(SaveFileRecovery, aDamagedMainFileRecoveredFromTheBackupIsWrittenBeforeAnyStore) {
    TempFolder folder;
    storeTwice(folder.path());
    writeText(folder / "SaveFile.es3", "{\"Resource_Table\": {\"0\": ");

    LogCapture log;
    SaveFile save(folder.path());
    EXPECT_EQ(save.read("Resource_Table"), progress);
    json onDisk = mainFileOnDisk(folder.path());
    ASSERT_TRUE(onDisk.is_object()) << "a kill right after the recovery would lose the progress";
    EXPECT_EQ(onDisk["Resource_Table"], progress);
    EXPECT_EQ(countFilesStartingWith(folder.path(), "SaveFile.es3.damaged-"), 1);
}

// Each blocker is a path that is not a regular file where the save file should be. Loading
// never follows it, never blocks, sets it aside and starts from the backup.
TEST(SaveFileRecovery, aSaveFileThatIsNotARegularFileIsSetAsideWithoutReadingIt) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to a good file elsewhere",
         [](const fs::path& p) {
             fs::path target = p.parent_path() / "elsewhere.json";
             writeText(target, "{\"Resource_Table\": {}}");
             fs::create_symlink(target, p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        storeTwice(folder.path());
        fs::remove(folder / "SaveFile.es3");
        c.make(folder / "SaveFile.es3");

        LogCapture log;
        auto loading = std::async(std::launch::async, [&] {
            SaveFile save(folder.path());
            return save.read("Resource_Table");
        });
        if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Unblock the reader so the test can end, then fail.
            int fd = ::open((folder / "SaveFile.es3").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            loading.wait();
            FAIL() << "loading blocked";
        }
        EXPECT_EQ(loading.get(), progress);
        EXPECT_EQ(countFilesStartingWith(folder.path(), "SaveFile.es3.damaged-"), 1);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "SaveFile.es3")));
    }
}

TEST(SaveFileRecovery, aFileLargerThanAnySaveIsDamagedAndNotReadIntoMemory) {
    TempFolder folder;
    fs::path path = folder / "SaveFile.es3";
    writeText(path, "{}");
    // Sparse: takes no disk space, but reading it whole would take a gigabyte of memory.
    fs::resize_file(path, std::uintmax_t(1) << 30);
    FileRead read = readWholeFile(path);
    EXPECT_EQ(read.state, FileReadState::Failed);
    EXPECT_TRUE(read.text.empty());
    EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;

    LogCapture log;
    SaveFile save(folder.path());
    EXPECT_FALSE(save.has("anything"));
    EXPECT_EQ(countFilesStartingWith(folder.path(), "SaveFile.es3.damaged-"), 1);
}

// A folder (or a link) where the temporary file or the backup goes must not block saving.
TEST(SaveFileRecovery, aFolderInThePlaceOfTheTemporaryFileOrTheBackupIsSetAsideAndTheSaveGoesOn) {
    for (std::string blocker : {"SaveFile.es3.tmp", "SaveFile.es3.bak", "SaveFile.es3.bak.tmp"}) {
        SCOPED_TRACE(blocker);
        TempFolder folder;
        storeTwice(folder.path());
        fs::remove(folder / blocker);
        fs::create_directory(folder / blocker);
        writeText(folder / blocker / "inside", "x");

        LogCapture log;
        SaveFile save(folder.path());
        save.write("Resource_Table", json::object());
        save.store();
        EXPECT_TRUE(save.waitUntilStored());
        EXPECT_EQ(mainFileOnDisk(folder.path())["Resource_Table"], json::object());
        EXPECT_EQ(countFilesStartingWith(folder.path(), blocker + ".damaged-"), 1);
        fs::path aside = testing::firstFileStartingWith(folder.path(), blocker + ".damaged-");
        EXPECT_EQ(readText(aside / "inside"), "x");
    }
}

TEST(SaveFileRecovery, aLinkInThePlaceOfTheTemporaryFileIsNeverWrittenThrough) {
    TempFolder folder;
    fs::path victim = folder / "victim.txt";
    writeText(victim, "keep me");
    fs::create_symlink(victim, folder / "SaveFile.es3.tmp");
    {
        SaveFile save(folder.path());
        save.write("a", 1);
        save.store();
        EXPECT_TRUE(save.waitUntilStored());
    }
    EXPECT_EQ(readText(victim), "keep me");
    EXPECT_EQ(json::parse(readText(folder / "SaveFile.es3"))["a"], 1);
}

}  // namespace
}  // namespace engine
