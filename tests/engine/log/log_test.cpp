/*
 * Checks the text that the log and the formatter produce. A LogCapture collects lines while it is
 * in scope, so it is created before anything is logged.
 */
#include "engine/log/log.h"
#include "engine/log/text_format.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, ACaptureSeesExactLinesWithLevelAndContext) {
    LogCapture capture;
    log::info("ZelSdk.Start start");
    log::error("RoomSO of id 3 not found", "Rooms");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[1].context, "Rooms");
    EXPECT_TRUE(capture.contains("ZelSdk.Start start"));
    EXPECT_EQ(capture.countAtLevel(LogLevel::Error), 1);
}

TEST(TextFormat, PositionalArgumentsAreReplacedAndUnknownOnesKept) {
    // A placeholder without a matching argument, or without a number, stays in the text as
    // written; booleans print capitalised.
    struct Case {
        std::string got, want;
    } cases[] = {
        {formatText("{0} of id {1} not found", "RoomSO", 3), "RoomSO of id 3 not found"},
        {formatText("{1}-{0}-{1}", 'a', 2.5), "2.5-a-2.5"},
        {formatText("{2} {x} {}", 1), "{2} {x} {}"},
        {formatText("flag {0}", true), "flag True"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace engine
