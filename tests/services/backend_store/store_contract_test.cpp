/*
 * States the behaviour each store must share, as parameterised tests that a store's own test
 * program instantiates with its maker. The helpers wrap the store's calls: they build requests,
 * report an unexpected error as a test failure, and hand back plain values so that tests read as
 * steps and results. Tests write through sessions first, because events and attributions need the
 * ids a session returns, and then read back through statistics or export. Times are passed in
 * explicitly, so results do not depend on the clock.
 */
#include "tests/services/backend_store/store_contract.h"

#include <set>
#include <thread>

namespace {

using namespace backend;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kChristmas = 1798156800;  // 2026-12-25 00:00:00 UTC

// The third field joins game and build, so the same version number in two games stays two
// different builds.
NewSession sessionOf(const std::string& game, const std::string& device, const std::string& build = "1.0",
                     std::int64_t at = kChristmas) {
    return {game, device, game + "\n" + build, "{\"game_id\":\"" + game + "\"}", at};
}

// A failure is recorded but does not end the test; the caller then goes on with empty ids.
SessionIds start(BackendStore& store, const NewSession& request) {
    std::string error;
    auto ids = store.newSession(request, error);
    EXPECT_TRUE(ids) << error;
    return ids.value_or(SessionIds{});
}

// Only Failed counts as an error here. UnknownSession is a regular answer and is returned for the
// caller to check.
EventWrite event(BackendStore& store, const SessionIds& ids, const std::string& name, std::int64_t at = kChristmas) {
    std::string error;
    EventWrite write = store.addEvent(ids.gaid, ids.seid, name, "{\"value\":1}", at, error);
    EXPECT_NE(write, EventWrite::Failed) << error;
    return write;
}

BackendStats statsOf(BackendStore& store) {
    std::string error;
    auto stats = store.stats(error);
    EXPECT_TRUE(stats) << error;
    return stats.value_or(BackendStats{});
}

// exportTable gives a true value on failure, hence EXPECT_FALSE. The column names are ignored, so
// callers pick cells by position.
std::vector<ExportRow> rowsOf(BackendStore& store, ExportTable table) {
    std::vector<ExportRow> rows;
    EXPECT_FALSE(store.exportTable(table, [](const auto&) {}, [&](const ExportRow& row) { rows.push_back(row); }));
    return rows;
}

TEST_P(StoreContract, SessionsCountPerDeviceAndKeepThePlayerAndDeviceIds) {
    SessionIds first = start(*store, sessionOf("game", "phone-a"));
    SessionIds second = start(*store, sessionOf("game", "phone-a", "1.1"));
    SessionIds other = start(*store, sessionOf("game", "phone-b"));
    // The same device text in another game must count as a separate device with its own player.
    SessionIds otherGame = start(*store, sessionOf("another", "phone-a"));

    EXPECT_EQ(first.seno, 1);
    EXPECT_EQ(second.seno, 2);
    EXPECT_EQ(other.seno, 1);
    EXPECT_EQ(otherGame.seno, 1);
    EXPECT_EQ(second.gaid, first.gaid);
    EXPECT_EQ(second.deid, first.deid);
    EXPECT_NE(other.gaid, first.gaid);
    EXPECT_NE(otherGame.gaid, first.gaid);
    // geid follows the game alone: equal across two devices, different across two games.
    EXPECT_EQ(other.geid, first.geid);
    EXPECT_NE(otherGame.geid, first.geid);
    EXPECT_NE(second.buid, first.buid);  // a new build version
    EXPECT_EQ(other.buid, first.buid);
    std::set<std::string> seids{first.seid, second.seid, other.seid, otherGame.seid};
    EXPECT_EQ(seids.size(), 4u);
    EXPECT_EQ(first.seid.size(), 32u);
    EXPECT_EQ(statsOf(*store).sessions, 4);
    // The three are phone-a and phone-b in "game", and phone-a in "another"; the second session of
    // phone-a adds none.
    EXPECT_EQ(statsOf(*store).devices, 3);
}

TEST_P(StoreContract, EventsAndAttributionsAreStoredOnlyForAKnownSessionOfThatPlayer) {
    SessionIds ids = start(*store, sessionOf("game", "phone"));
    // Each copy spoils one id and keeps the rest, which shows that the session must exist and also
    // belong to the given player.
    SessionIds stranger = ids;
    stranger.gaid = "someone-else";
    SessionIds unknown = ids;
    unknown.seid = "no-such-session";

    EXPECT_EQ(event(*store, ids, "z_level_start"), EventWrite::Stored);
    EXPECT_EQ(event(*store, stranger, "z_level_start"), EventWrite::UnknownSession);
    EXPECT_EQ(event(*store, unknown, "z_level_start"), EventWrite::UnknownSession);

    std::string error;
    EXPECT_EQ(store->addAttribution(ids, "{\"type\":\"onConversionDataSuccess\"}", kChristmas, error),
              EventWrite::Stored);
    EXPECT_EQ(store->addAttribution(unknown, "{}", kChristmas, error), EventWrite::UnknownSession);

    auto events = rowsOf(*store, ExportTable::Events);
    // Three events were sent, but the two refused ones must leave no row behind.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][2], ids.gaid);
    EXPECT_EQ(events[0][4], "z_level_start");
    EXPECT_EQ(events[0][5], "{\"value\":1}");
    auto attributions = rowsOf(*store, ExportTable::Attributions);
    ASSERT_EQ(attributions.size(), 1u);
    EXPECT_EQ(attributions[0][6], "{\"type\":\"onConversionDataSuccess\"}");
    EXPECT_EQ(statsOf(*store).attributions, 1);
}

TEST_P(StoreContract, RemoteConfigurationKeepsTheLastValueOfEachKey) {
    ASSERT_FALSE(store->setRemoteConfig("interval", "30"));
    ASSERT_FALSE(store->setRemoteConfig("title", "\"hello\""));
    // A second write to the same key replaces the value instead of failing or adding an entry.
    ASSERT_FALSE(store->setRemoteConfig("interval", "45"));
    std::string error;
    auto values = store->remoteConfig(error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(*values, (std::map<std::string, std::string>{{"interval", "45"}, {"title", "\"hello\""}}));
}

TEST_P(StoreContract, StatsCountEventsPerNameAndPerUtcDay) {
    SessionIds ids = start(*store, sessionOf("game", "phone"));
    // The three times sit on the edges of a UTC day: the last second of the 24th, then the first
    // and the last second of the 25th. A store that grouped by local time could split them
    // differently.
    event(*store, ids, "b_event", kChristmas - 1);  // 24 December, 23:59:59
    event(*store, ids, "a_event", kChristmas);
    event(*store, ids, "b_event", kChristmas + kDay - 1);
    BackendStats stats = statsOf(*store);
    ASSERT_EQ(stats.eventsPerName.size(), 2u);
    // Names come back in alphabetical order, although b_event was written first.
    EXPECT_EQ(stats.eventsPerName[0].name, "a_event");
    EXPECT_EQ(stats.eventsPerName[0].count, 1);
    EXPECT_EQ(stats.eventsPerName[1].name, "b_event");
    EXPECT_EQ(stats.eventsPerName[1].count, 2);
    ASSERT_EQ(stats.eventsPerDay.size(), 2u);
    EXPECT_EQ(stats.eventsPerDay[0].name, "2026-12-24");
    EXPECT_EQ(stats.eventsPerDay[0].count, 1);
    EXPECT_EQ(stats.eventsPerDay[1].name, "2026-12-25");
    EXPECT_EQ(stats.eventsPerDay[1].count, 2);
}

TEST_P(StoreContract, PruningByAgeRemovesOldRowsButSessionsKeepCountingPerDevice) {
    // Ten days before the 25th is 15 December, well before the cutoff of 24 December used below.
    SessionIds old = start(*store, sessionOf("game", "phone", "1.0", kChristmas - 10 * kDay));
    event(*store, old, "old", kChristmas - 10 * kDay);
    std::string error;
    ASSERT_EQ(store->addAttribution(old, "{}", kChristmas - 10 * kDay, error), EventWrite::Stored);
    SessionIds recent = start(*store, sessionOf("game", "phone", "1.0", kChristmas));
    event(*store, recent, "recent", kChristmas);

    auto removed = store->pruneBefore(kChristmas - kDay, error);
    ASSERT_TRUE(removed) << error;
    EXPECT_EQ(*removed, 3);  // one session, one event, one attribution
    BackendStats stats = statsOf(*store);
    EXPECT_EQ(stats.sessions, 1);
    ASSERT_EQ(stats.eventsPerName.size(), 1u);
    EXPECT_EQ(stats.eventsPerName[0].name, "recent");
    // Only one session row is left, yet the next number is 3. The counter must therefore be kept
    // apart from the session rows, or pruning would hand out a number twice.
    EXPECT_EQ(start(*store, sessionOf("game", "phone")).seno, 3);
}

TEST_P(StoreContract, PruningToASizeKeepsTheNewestEvents) {
    SessionIds ids = start(*store, sessionOf("game", "phone"));
    // All five events carry the same time, so the newest can be told only by the order of
    // insertion.
    for (int i = 0; i < 5; ++i) event(*store, ids, "e" + std::to_string(i));
    std::string error;
    auto removed = store->pruneToNewest(2, error);
    ASSERT_TRUE(removed) << error;
    // Five stored less two kept leaves three removed, e0 to e2.
    EXPECT_EQ(*removed, 3);
    auto events = rowsOf(*store, ExportTable::Events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0][4], "e3");
    EXPECT_EQ(events[1][4], "e4");
    // A limit above the number of stored events removes nothing and is no error.
    removed = store->pruneToNewest(10, error);
    ASSERT_TRUE(removed) << error;
    EXPECT_EQ(*removed, 0);
}

TEST_P(StoreContract, ExportNamesTheColumnsAndKeepsEachSessionsRequest) {
    SessionIds ids = start(*store, sessionOf("game", "phone"));
    std::vector<std::string> columns;
    std::vector<ExportRow> rows;
    ASSERT_FALSE(store->exportTable(
        ExportTable::Sessions, [&](const auto& names) { columns = names; },
        [&](const ExportRow& row) { rows.push_back(row); }));
    // The order matters as much as the names, since rows are plain lists of cells matched to
    // columns by position.
    EXPECT_EQ(columns, (std::vector<std::string>{"seid", "gaid", "buid", "deid", "geid", "seno", "game_id",
                                                 "received_at", "request"}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], ids.seid);
    // Numbers are exported as text.
    EXPECT_EQ(rows[0][5], "1");
    EXPECT_EQ(rows[0][7], std::to_string(kChristmas));
    EXPECT_EQ(rows[0][8], "{\"game_id\":\"game\"}");
}

TEST_P(StoreContract, WritesFromManyThreadsAreAllKept) {
    SessionIds ids = start(*store, sessionOf("game", "phone"));
    constexpr int kThreads = 8, kEach = 100;
    std::vector<std::thread> threads;
    // Atomic because all the threads add to it. Failures are counted here and checked once after
    // the joins.
    std::atomic<int> failed = 0;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                std::string error;
                if (store->addEvent(ids.gaid, ids.seid, "t" + std::to_string(t), "{}", kChristmas, error) !=
                    EventWrite::Stored)
                    ++failed;
                // True for i = 0, 25, 50 and 75, so each thread also opens four sessions for the
                // same device while others write.
                if (i % 25 == 0 && !store->newSession(sessionOf("game", "phone"), error)) ++failed;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failed, 0);
    BackendStats stats = statsOf(*store);
    std::int64_t total = 0;
    for (const auto& entry : stats.eventsPerName) total += entry.count;
    // 8 threads times 100 events make 800; a lost write would lower the sum.
    EXPECT_EQ(total, kThreads * kEach);
    // The session opened first plus 8 * 4 = 32 from the threads gives 33.
    EXPECT_EQ(stats.sessions, 1 + kThreads * (kEach / 25));
    // The next number is 34, so no two threads were given the same count.
    EXPECT_EQ(start(*store, sessionOf("game", "phone")).seno, 2 + kThreads * (kEach / 25));
}

}  // namespace
