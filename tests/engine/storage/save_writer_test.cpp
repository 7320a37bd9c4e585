#include "engine/storage/save_writer.h"

#include <gtest/gtest.h>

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

TEST(SaveWriter, aFailedWriteIsRetriedWithoutANewerSnapshotAndIsLoggedOnce) {
    TempFolder folder;
    writeText(folder / "blocker", "a file where the save folder should be");
    std::filesystem::path path = folder / "blocker" / "SaveFile.es3";
    LogCapture log;
    SaveWriter writer(path, std::chrono::milliseconds(10));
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
    SaveWriter writer(path, std::chrono::milliseconds(1000), std::chrono::hours(1));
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
        SaveWriter writer(path, std::chrono::milliseconds(1000), std::chrono::milliseconds(20));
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
        SaveWriter writer(path, std::chrono::milliseconds(1000), std::chrono::hours(1));
        SaveSnapshot first = snapshotOf({{"counter", 3}});
        writer.submit(first);
        SaveSnapshot second = snapshotOf({{"counter", 4}});
        writer.submit(second);
    }
    EXPECT_EQ(json::parse(readText(path))["counter"], 4);
}

// Once the buffers have grown, handing snapshots back and forth reuses them.
TEST(SaveWriter, aSubmittedSnapshotComesBackEmptyWithABufferToReuse) {
    TempFolder folder;
    SaveWriter writer(folder / "SaveFile.es3", std::chrono::milliseconds(1000), std::chrono::hours(1));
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
