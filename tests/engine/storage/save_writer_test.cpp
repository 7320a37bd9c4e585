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

SaveSnapshot snapshotOf(std::initializer_list<std::pair<std::string, json>> values) {
    SaveSnapshot snapshot;
    for (const auto& [key, value] : values)
        snapshot.entries.emplace_back(key, std::make_shared<const json>(value));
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
    writer.submit(snapshotOf({{"a", 1}}));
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
        for (int i = 0; i <= 50; ++i)
            writer.submit(snapshotOf({{"counter", i}, {"table", {{"0", {{"id", 0}}}}}}));
    }
    EXPECT_EQ(json::parse(readText(path))["counter"], 50);
}

TEST(SaveWriter, anEntryWhoseValueWasReplacedIsWrittenWithItsNewText) {
    TempFolder folder;
    std::filesystem::path path = folder / "SaveFile.es3";
    SaveWriter writer(path);
    SaveSnapshot first = snapshotOf({{"kept", "same"}, {"changed", 1}});
    SaveValue kept = first.entries[0].second;
    writer.submit(first);
    writer.waitUntilWritten();
    SaveSnapshot second;
    second.entries = {{"kept", kept}, {"changed", std::make_shared<const json>(2)}};
    writer.submit(second);
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(json::parse(readText(path)), json::object({{"kept", "same"}, {"changed", 2}}));
    writer.submit(snapshotOf({{"changed", 3}}));
    EXPECT_TRUE(writer.waitUntilWritten());
    EXPECT_EQ(json::parse(readText(path)), json::object({{"changed", 3}}));
}

}  // namespace
}  // namespace engine
