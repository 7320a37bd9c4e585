#include "engine/storage/save_writer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/log/log.h"
#include "tests/engine/storage/temp_folder.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

SaveValue entry(const std::string& key, const json& value) {
    return std::make_shared<const SaveEntry>(SaveEntry{key, value});
}

SaveSnapshot snapshotOf(std::initializer_list<std::pair<std::string, json>> values) {
    SaveSnapshot snapshot;
    for (const auto& [key, value] : values)
        snapshot.entries.push_back(entry(key, value));
    return snapshot;
}

bool fileAppearsWithin(const std::filesystem::path& path, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The "counter" of the file on disk, or -1 when there is none.
long counterOnDisk(const std::filesystem::path& path) {
    json file = json::parse(readText(path), nullptr, false);
    return file.is_object() && file.contains("counter") ? file["counter"].get<long>() : -1;
}

// Polls without asking the writer, so nothing hurries it.
bool counterAppearsWithin(const std::filesystem::path& path, long counter, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (counterOnDisk(path) != counter) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void submitCounter(SaveWriter& writer, long counter, Durability durability = Durability::Current) {
    SaveSnapshot snapshot = snapshotOf({{"counter", counter}});
    writer.submit(snapshot, durability);
}

TEST(SaveWriter, aFailedWriteIsRetriedWithoutANewerSnapshotAndIsLoggedOnce) {
    TempFolder folder;
    writeText(folder / "blocker", "a file where the save folder should be");
    std::filesystem::path path = folder / "blocker" / "SaveFile.es3";
    LogCapture log;
    SaveWriter writer(path, {.retryDelay = std::chrono::milliseconds(10)});
    SaveSnapshot snapshot = snapshotOf({{"a", 1}});
    writer.submit(snapshot);
    EXPECT_FALSE(writer.waitUntilWritten());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::filesystem::remove(folder / "blocker");
    ASSERT_TRUE(fileAppearsWithin(path, std::chrono::seconds(10)));
    EXPECT_EQ(json::parse(readText(path)), json::object({{"a", 1}}));
    EXPECT_GE(writer.stats().failed, 2);
    EXPECT_EQ(log.countAtLevel(LogLevel::Error), 1);
}

TEST(SaveWriter, destroyingTheWriterPutsTheLastSnapshotOnDisk) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    {
        SaveWriter writer(path);
        for (int i = 0; i <= 50; ++i) {
            SaveSnapshot snapshot = snapshotOf({{"counter", i}, {"table", {{"0", {{"id", 0}}}}}});
            writer.submit(snapshot);
        }
    }
    EXPECT_EQ(json::parse(readText(path))["counter"], 50);
}

TEST(SaveWriter, anEntryWhoseValueWasReplacedIsWrittenWithItsNewText) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    SaveWriter writer(path);
    SaveSnapshot first = snapshotOf({{"kept", "same"}, {"changed", 1}});
    SaveValue kept = first.entries[0];
    writer.submit(first);
    writer.waitUntilWritten();
    SaveSnapshot second;
    second.entries = {kept, entry("changed", 2)};
    writer.submit(second);
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(json::parse(readText(path)), json::object({{"kept", "same"}, {"changed", 2}}));
    SaveSnapshot third = snapshotOf({{"changed", 3}});
    writer.submit(third);
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(json::parse(readText(path)), json::object({{"changed", 3}}));
}

// Every snapshot replaces the file at once, but only the first write and the ones asked to be
// durable are flushed to the device while the interval has not passed.
TEST(SaveWriter, snapshotsReplaceTheFileAtOnceButAreFlushedOnlyWhenDueOrAskedFor) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    SaveWriter writer(path, {.syncInterval = std::chrono::hours(1)});
    for (int i = 1; i <= 20; ++i) {
        SaveSnapshot snapshot = snapshotOf({{"counter", i}});
        writer.submit(snapshot);
        ASSERT_TRUE(writer.waitUntilWritten());
        ASSERT_EQ(json::parse(readText(path))["counter"], i);
    }
    EXPECT_EQ(writer.stats().written, 20);
    EXPECT_EQ(writer.stats().flushed, 1);

    writer.requestDurable();
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(writer.stats().flushed, 2);
    // Nothing left unflushed: asking again flushes nothing.
    writer.requestDurable();
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(writer.stats().flushed, 2);

    SaveSnapshot durable = snapshotOf({{"counter", 21}});
    writer.submit(durable, Durability::Durable);
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(writer.stats().flushed, 3);
}

TEST(SaveWriter, aWriteLeftUnflushedIsFlushedOnceTheIntervalHasPassedOrTheWriterStops) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    {
        SaveWriter writer(path, {.syncInterval = std::chrono::milliseconds(20)});
        SaveSnapshot first = snapshotOf({{"counter", 1}});
        writer.submit(first);
        writer.waitUntilWritten();
        SaveSnapshot second = snapshotOf({{"counter", 2}});
        writer.submit(second);
        writer.waitUntilWritten();
        // The second write may have come within the interval; either way it is flushed soon.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (writer.stats().flushed < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(writer.stats().flushed, 2);
    }
    {
        SaveWriter writer(path, {.syncInterval = std::chrono::hours(1)});
        SaveSnapshot first = snapshotOf({{"counter", 3}});
        writer.submit(first);
        SaveSnapshot second = snapshotOf({{"counter", 4}});
        writer.submit(second);
    }
    EXPECT_EQ(json::parse(readText(path))["counter"], 4);
}

// With a gap of an hour, what is held and what is not cannot depend on the machine's speed.
TEST(SaveWriter, snapshotsWithinTheGapAreHeldUnlessDurabilityAWaiterOrTheEndAsksForThem) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    {
        SaveWriter writer(path, {.syncInterval = std::chrono::hours(1), .writeGap = std::chrono::hours(1)});
        // The first write has no gap to wait for.
        submitCounter(writer, 1);
        ASSERT_TRUE(counterAppearsWithin(path, 1, std::chrono::seconds(20)));
        for (int i = 2; i <= 10; ++i) submitCounter(writer, i);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A kill now keeps snapshot 1: what came within the gap is all a kill can lose.
        EXPECT_EQ(counterOnDisk(path), 1);
        EXPECT_EQ(writer.stats().written, 1);
        EXPECT_EQ(writer.stats().submitted, 10);

        // Focus loss: the newest snapshot goes to disk and to the device at once.
        writer.requestDurable();
        ASSERT_TRUE(counterAppearsWithin(path, 10, std::chrono::seconds(20)));
        EXPECT_TRUE(writer.waitUntilWritten());
        EXPECT_EQ(writer.stats().written, 2);
        EXPECT_EQ(writer.stats().flushed, 2);

        submitCounter(writer, 11, Durability::Durable);
        ASSERT_TRUE(counterAppearsWithin(path, 11, std::chrono::seconds(20)));
        EXPECT_TRUE(writer.waitUntilWritten());
        EXPECT_EQ(writer.stats().flushed, 3);

        submitCounter(writer, 12);
        EXPECT_TRUE(writer.waitUntilWritten());
        EXPECT_EQ(counterOnDisk(path), 12);
        EXPECT_EQ(writer.stats().flushed, 3);

        submitCounter(writer, 13);
        submitCounter(writer, 14);
    }
    EXPECT_EQ(counterOnDisk(path), 14);
    EXPECT_EQ(counterOnDisk(backupPathOf(path)), 12);
}

// A writer that dropped snapshots coming within the gap would leave the file behind for good
// once the game stops submitting (a pause, a menu): the held one is written when the gap ends.
// The child is killed only after the last snapshot is on disk; nothing else wrote it for it.
TEST(SaveWriter, aKillAfterTheLastSubmitFindsItOnDiskOnceTheGapHasPassed) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    constexpr long last = 200;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        {
            SaveWriter writer(path, {.writeGap = std::chrono::milliseconds(30)});
            for (long i = 1; i <= last; ++i) {
                SaveSnapshot snapshot = snapshotOf({{"counter", i}, {"table", {{"0", {{"id", i}}}}}});
                writer.submit(snapshot);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            char done = 1;
            if (::write(pipeEnds[1], &done, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
    }
    ::close(pipeEnds[1]);
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char byte = 0;
    bool submitted = ::poll(&ready, 1, 20000) == 1 && ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    bool reached = submitted && counterAppearsWithin(path, last, std::chrono::seconds(20));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(submitted);
    EXPECT_TRUE(reached);
    EXPECT_EQ(counterOnDisk(path), last);
    long backup = counterOnDisk(backupPathOf(path));
    EXPECT_GE(backup, 1);
    EXPECT_LT(backup, last);
}

// A save deleted after its last write (the testers' delete-all-data) has nothing to flush:
// that is no failure to report, and no reason to try again and again.
TEST(SaveWriter, aFileDeletedBeforeItsFlushIsNotAFlushFailure) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    LogCapture log;
    SaveWriter writer(path, {.syncInterval = std::chrono::milliseconds(100)});
    submitCounter(writer, 1);
    ASSERT_TRUE(writer.waitUntilWritten());
    submitCounter(writer, 2);
    ASSERT_TRUE(writer.waitUntilWritten());
    std::filesystem::remove(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    writer.requestDurable();
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(log.countAtLevel(LogLevel::Error), 0);
}

// Once the buffers have grown, handing snapshots back and forth reuses them.
TEST(SaveWriter, aSubmittedSnapshotComesBackEmptyWithABufferToReuse) {
    TempFolder folder;
    SaveWriter writer(folder / "SaveFile.es3", {.syncInterval = std::chrono::hours(1)});
    SaveSnapshot snapshot = snapshotOf({{"a", 1}, {"b", 2}, {"c", 3}});
    writer.submit(snapshot);
    writer.waitUntilWritten();
    EXPECT_TRUE(snapshot.entries.empty());
    snapshot = snapshotOf({{"a", 1}, {"b", 2}, {"c", 3}});
    writer.submit(snapshot);
    writer.waitUntilWritten();
    EXPECT_GE(snapshot.entries.capacity(), 3u);
}

}  // namespace
}  // namespace engine
