/*
 * Checks the small gameplay helpers one by one: stacking objects in a grid, relaying physics
 * contacts as events, drawing without repeats, splitting name lists and fetching the real time
 * from a web service. The pieces that need objects get a bare world with one scene and no frame
 * loop, so the tests step physics, the clock and the HTTP client themselves. The time service is
 * replaced by a scripted client whose answers arrive when it is updated, which lets a test look at
 * the getter before and after the reply.
 */
#include "engine/net/scripted_http_client.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/helpers/collisions_trigger.h"
#include "game/helpers/no_repeat_draw.h"
#include "game/helpers/pickers.h"
#include "game/helpers/real_time_getter.h"
#include "game/helpers/stack_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace game {
namespace {

// A cell is width, height, depth. With width 2 and depth 2 a layer holds four, so object 4 has
// depth 4 % 2 = 0, width (4 / 2) % 2 = 0 and height 4 / 4 = 1, the first cell of the second layer.
TEST(StackController, CellsFillAlongDepthThenWidthThenHeight) {
    engine::World world;
    world.createScene("stack");
    StackController& stack = world.createObject("Stack").addComponent<StackController>();
    stack.stackWidth = 2;
    stack.stackHeight = 3;
    stack.stackDepth = 2;
    stack.offset = {1, 1, 1};
    std::vector<StackCell> expected = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 1, 0}};
    std::vector<engine::GameObject*> objects;
    for (size_t n = 0; n < expected.size(); ++n) {
        // The current count doubles as the index of the next free cell, so it must be read before
        // the object is added.
        EXPECT_EQ(stack.CellOf(stack.StackCount()), expected[n]) << n;
        engine::GameObject& o = world.createObject("Box" + std::to_string(n));
        stack.AddToStack(o);  // no tweens running: placed at once
        EXPECT_EQ(o.transform().localPosition(), stack.LocalPositionOf(expected[n])) << n;
        EXPECT_EQ(o.parent(), &stack.gameObject());
        objects.push_back(&o);
    }
    // Takes an object out of the middle. The others keep their order, so collecting from the top
    // then gives 4, 3, 2 and 0, and a further collect on the empty stack gives null.
    stack.RemoveManual(*objects[1]);
    EXPECT_EQ(stack.StackCount(), 4);
    EXPECT_EQ(stack.CollectLastObject(), objects[4]);
    EXPECT_EQ(stack.CollectLastObject(), objects[3]);
    EXPECT_EQ(stack.CollectLastObject(), objects[2]);
    EXPECT_EQ(stack.CollectLastObject(), objects[0]);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.CollectLastObject(), nullptr);
}

TEST(CollisionsTrigger, ATriggerExitRelayFiresWhenAPlayerLeavesAndNotWhenItEnters) {
    engine::World world;
    world.createScene("contacts");
    engine::PhysicsWorld physics(world);
    engine::GameObject& zone = world.createObject("Zone");
    zone.addComponent<engine::BoxCollider>().size = {2, 2, 2};
    CollisionsTrigger& relay = zone.addComponent<CollisionsTrigger>();
    relay._type = CollisionType::TriggerExit;
    relay._tag = "Player";
    relay.onCreate();  // the collider was added after the relay's own creation
    EXPECT_TRUE(zone.getComponent<engine::BoxCollider>()->isTrigger);
    int fired = 0;
    auto c = relay.triggerEvents.connect([&] { ++fired; });

    // Moves a fresh walker along x and notes the running event count after each physics step. The
    // box reaches 1 from the centre and the sphere 0.5, so they overlap below 1.5: outside at -3,
    // inside at 0 and 0.5, outside again at 3. An exit can therefore first show in the fourth
    // count.
    auto walkThrough = [&](const char* name, const char* tag) {
        engine::GameObject& walker = world.createObject(name);
        walker.setTag(tag);
        walker.addComponent<engine::SphereCollider>().radius = 0.5f;
        std::vector<int> counts;
        for (float x : {-3.f, 0.f, 0.5f, 3.f}) {
            walker.transform().setPosition({x, 0, 0});
            physics.step();
            counts.push_back(fired);
        }
        world.destroy(walker);
        return counts;
    };
    EXPECT_EQ(walkThrough("Player", "Player"), (std::vector<int>{0, 0, 0, 1}));
    // The counts are running totals, so the counter starts over before the second walk.
    fired = 0;
    EXPECT_EQ(walkThrough("Cow", "Untagged"), (std::vector<int>{0, 0, 0, 0}));
    // The slot refers to the local counter, while the relay lives on in the world, which is
    // destroyed later; the connection is cut before the counter goes.
    c.disconnect();
}

TEST(CollisionsTrigger, TheCollisionKindsMakeTheColliderSolid) {
    engine::World world;
    world.createScene("solid");
    engine::GameObject& o = world.createObject("Wall");
    auto& box = o.addComponent<engine::BoxCollider>();
    // Starts as a trigger, so the false expected below has to come from the relay.
    box.isTrigger = true;
    auto& relay = o.addComponent<CollisionsTrigger>();
    relay._type = CollisionType::CollisionEnter;
    // Called after _type is set, as this is where the collider's isTrigger is brought in line with
    // the kind of contact.
    relay.onCreate();
    EXPECT_FALSE(box.isTrigger);
}

TEST(NoRepeatDraw, EveryEntryIsDrawnOnceBeforeANewCycleStarts) {
    NoRepeatDraw<std::string> draw;
    draw.SetEntries({"Ann", "Bo", "Cy"});
    // A fixed seed keeps the order of draws the same in each run of the test.
    std::mt19937 random(3);
    for (int cycle = 0; cycle < 20; ++cycle) {
        std::multiset<std::string> drawn;
        for (int i = 0; i < 3; ++i) drawn.insert(draw.Draw(random));
        EXPECT_EQ(drawn, (std::multiset<std::string>{"Ann", "Bo", "Cy"})) << cycle;
        // The last draw of a cycle leaves nothing available; the refill waits for the next Draw,
        // which the following round makes.
        EXPECT_TRUE(draw.Available().empty());
    }
    draw.SetEntries({"Dup", "Dup"});  // a name listed twice comes twice a cycle
    EXPECT_EQ(draw.Draw(random), "Dup");
    EXPECT_EQ(draw.Available().size(), 1u);
}

// Each line break separates two names, so a text with n breaks gives n + 1 names. An empty text
// still gives one empty name, and a closing break adds an empty one at the end.
TEST(NicknamePicker, NamesAreTheLinesWithEmptyOnesKept) {
    EXPECT_EQ(NicknamePicker::SplitNames(""), (std::vector<std::string>{""}));
    EXPECT_EQ(NicknamePicker::SplitNames("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(NicknamePicker::SplitNames("a\n"), (std::vector<std::string>{"a", ""}));
}

TEST(RealTimeGetter, TheDateAndTimeAreTakenFromTheLeadingDateAndTheFirstClockTime) {
    using namespace std::chrono;
    // Builds the expected value as local time, with no zone attached. The parser returns an
    // optional, so the comparison also fails when nothing was parsed.
    auto at = [](int y, unsigned m, unsigned d, int h, int mi, int s) {
        return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
    };
    // The fraction and the zone offset are dropped, not applied: 02:54:24 stays 02:54:24 in spite
    // of +01:00.
    EXPECT_EQ(RealTimeGetter::ParseDateTime("2026-12-25T02:54:24.123456+01:00"), at(2026, 12, 25, 2, 54, 24));
    EXPECT_EQ(RealTimeGetter::ParseDateTime("2024-02-29 23:59:59"), at(2024, 2, 29, 23, 59, 59));
    // Each one breaks a single rule: no text, a date that is not at the start, no clock time,
    // month 13, 29 February outside a leap year, and hour 25.
    for (const char* bad : {"", "x2026-12-25T02:54:24", "2026-12-25", "2026-13-01T00:00:00", "2025-02-29T10:00:00",
                            "2026-12-25T25:00:00"})
        EXPECT_FALSE(RealTimeGetter::ParseDateTime(bad).has_value()) << bad;
}

// Puts a world and the scripted client in place for one run. The destructor body runs before the
// members are destroyed, so the global client pointer is cleared while the client still exists.
struct TimeServiceRun {
    engine::World world;
    engine::ScriptedHttpClient client;
    TimeServiceRun() {
        world.createScene("time");
        engine::HttpClient::install(&client);
        RealTimeGetter::SetHost("127.0.0.1:9");
    }
    ~TimeServiceRun() {
        engine::HttpClient::install(nullptr);
        RealTimeGetter::SetHost("");
    }
};

TEST(RealTimeGetter, AskesOnceAndAddsTheSecondsSinceStartToTheAnsweredTime) {
    TimeServiceRun run;
    run.client.responder = [](const engine::HttpRequest&) {
        return engine::HttpReply{200, R"({"datetime":"2026-06-01T08:30:00.5+02:00","abbreviation":"CEST"})", ""};
    };
    RealTimeGetter& getter = *RealTimeGetter::Ins();
    EXPECT_EQ(RealTimeGetter::Ins(), &getter);
    // The request goes out when the getter is first asked for, and the second Ins() returns the
    // same object without sending another.
    ASSERT_EQ(run.client.sent().size(), 1u);
    EXPECT_EQ(run.client.sent()[0].request.url, "https://127.0.0.1:9/api/ip");
    EXPECT_EQ(run.client.sent()[0].request.method, engine::HttpMethod::Get);
    EXPECT_FALSE(getter.isTimeLodaed);
    // The clock moves 12 s before the answer is delivered, and those seconds still count: 08:30:00
    // plus 12 s gives 08:30:12, with the half second and the offset of the answer left out.
    run.world.time().beginFrame(12.f);
    run.client.update();
    ASSERT_TRUE(getter.isTimeLodaed);
    using namespace std::chrono;
    EXPECT_EQ(getter.GetCurrentDateTime(), local_days{year{2026} / 6 / 1} + 8h + 30min + 12s);
    EXPECT_EQ(run.client.sent().size(), 1u);
}

TEST(RealTimeGetter, WithoutAGoodAnswerTheTimeStaysUnknownFromYearOneAndIsNotAskedAgain) {
    // Four ways to fail: no connection, an error status, a body that is not JSON, and JSON whose
    // datetime is a number instead of text.
    for (engine::HttpReply reply : {engine::HttpReply{0, "", "No network"}, engine::HttpReply{503, "busy", ""},
                                    engine::HttpReply{200, "not json", ""}, engine::HttpReply{200, R"({"datetime":7})", ""}}) {
        TimeServiceRun run;
        // Capturing the reply by reference is enough, because the run and its client end within
        // the same loop pass.
        run.client.responder = [&](const engine::HttpRequest&) { return reply; };
        RealTimeGetter& getter = *RealTimeGetter::Ins();
        run.world.time().beginFrame(3.f);
        run.client.update();
        EXPECT_FALSE(getter.isTimeLodaed) << reply.body;
        // Without an answer the clock still runs, from the start of year one: 3 s of world time
        // give year one plus 3 s.
        EXPECT_EQ(getter.GetCurrentDateTime(), RealTimeGetter::YearOne() + std::chrono::seconds(3)) << reply.body;
        EXPECT_EQ(run.client.sent().size(), 1u);
    }
}

}  // namespace
}  // namespace game
