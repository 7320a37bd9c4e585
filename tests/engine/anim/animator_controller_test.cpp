/*
 * Checks how controller and clip JSON becomes the data an animator plays. Names of clips, states
 * and parameters are resolved to positions in their lists while loading, and events are put in
 * order of time, so playing needs neither lookup nor sorting. Malformed input gives no controller
 * and one logged reason; a clip loaded on its own is written to the caller's object only when all
 * of it is good.
 */
#include "engine/anim/animator_controller.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// The events and the curve's keys are listed latest first, so the order after loading is the
// loader's work.
const char* kFader = R"({
  "parameters": [ {"name": "FadeIn", "type": "trigger"}, {"name": "FadeOut", "type": "trigger"},
                  {"name": "Speed", "type": "float", "default": 1} ],
  "clips": [ {"name": "Cover", "length": 0.5,
              "events": [ {"time": 0.5, "handler": "ANM_FadeInEnd"}, {"time": 0.1, "handler": "Early", "argument": "x"} ],
              "curves": [ {"property": "localScale.x", "keys": [[0.5, 1], [0, 0]]} ] } ],
  "states": [ {"name": "Idle"}, {"name": "Cover", "clip": "Cover", "speedParameter": "Speed"} ],
  "defaultState": "Idle",
  "transitions": [ {"from": "Any", "to": "Cover", "canTransitionToSelf": false,
                    "conditions": [ {"parameter": "FadeIn", "mode": "if"} ]},
                   {"from": "Cover", "to": "Idle", "exitTime": 1} ]
})";

TEST(AnimatorControllerTest, AControllerLoadsWithSortedEventsAndResolvedNames) {
    auto c = loadAnimatorController(json::parse(kFader));
    ASSERT_TRUE(c);
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->defaultState, 0);
    EXPECT_EQ(c->states[1].clip, 0);
    // Speed is the third parameter, so its name becomes index 2; in the same way Cover's clip
    // above becomes 0, the first clip.
    EXPECT_EQ(c->states[1].speedParameter, 2);
    const AnimationClip& clip = c->clips[0];
    EXPECT_FLOAT_EQ(clip.length, 0.5f);
    ASSERT_EQ(clip.events.size(), 2u);
    // The event at 0.1 stands second in the text and comes first after loading.
    EXPECT_EQ(clip.events[0].handler, "Early");
    EXPECT_EQ(clip.events[0].argument, "x");
    ASSERT_EQ(c->transitions.size(), 2u);
    // A transition from Any has no source state and is marked with -1, which cannot be a position
    // in the list.
    EXPECT_EQ(c->transitions[0].from, -1);
    EXPECT_FALSE(c->transitions[0].canTransitionToSelf);
    // Giving an exitTime is what sets this flag; the first transition has none and depends on its
    // condition alone.
    EXPECT_TRUE(c->transitions[1].hasExitTime);
    EXPECT_FLOAT_EQ(c->parameters[2].defaultValue, 1);
}

TEST(AnimatorControllerTest, CurvesInterpolateBetweenKeysAndHoldBeyondThem) {
    // Rises from 0 to 10 over the first second and falls back over the next: 0.25 gives 2.5, and
    // 1.5 is halfway down at 5. Before the first key and after the last, the value of that key
    // holds.
    PropertyCurve curve{"", "p", {{0, 0}, {1, 10}, {2, 0}}};
    EXPECT_FLOAT_EQ(curve.sample(-1), 0);
    EXPECT_FLOAT_EQ(curve.sample(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.sample(1.5f), 5);
    EXPECT_FLOAT_EQ(curve.sample(3), 0);
}

TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithTheReasonLogged) {
    // Every text here is valid JSON, so the refusal comes from the loader's own checks and not
    // from the parser.
    struct Case {
        const char* data;
        const char* line;
    };
    const Case cases[] = {
        {R"({"states": [{"name": "A", "clip": "Missing"}]})",
         "Animator controller not loaded: state A plays unknown clip Missing"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "Go"}]}]})",
         "Animator controller not loaded: a transition uses unknown parameter Go"},
        {R"({"parameters": [{"name": "P", "type": "colour"}], "states": [{"name": "A"}]})",
         "Animator controller not loaded: unknown parameter type colour"},
        {R"({"states": []})", "Animator controller not loaded: no states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
         "Animator controller not loaded: a transition to A has neither conditions nor an exit time"},
        {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0.5}]}], "states": [{"name": "A"}]})",
         "Animator controller not loaded: an event of clip C has no handler"},
        {R"({"clips": [{"name": "C", "length": "long"}], "states": [{"name": "A"}]})",
         "Animator controller not loaded: \"length\" is not a number"},
        {R"([1, 2])", "Animator controller not loaded: not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // A capture for each case, so that a reason logged for an earlier one cannot match.
        LogCapture capture;
        EXPECT_FALSE(loadAnimatorController(json::parse(c.data)));
        // Shows the first logged line on failure, and guards against indexing an empty log.
        EXPECT_TRUE(capture.contains(c.line)) << (capture.texts().empty() ? "" : capture.texts()[0]);
    }
}

TEST(AnimatorControllerTest, AStandaloneClipLoadsOrLeavesTheOutputAlone) {
    AnimationClip clip;
    EXPECT_TRUE(loadAnimationClip(json::parse(R"({"name": "Work", "length": 2, "loop": true})"), clip));
    EXPECT_EQ(clip.name, "Work");
    EXPECT_TRUE(clip.loop);
    LogCapture capture;
    // The same clip is passed again. The bad text gives a name before its faulty key, a single
    // number instead of a pair, so a loader that filled the clip as it read would leave Bad
    // behind.
    EXPECT_FALSE(loadAnimationClip(
        json::parse(R"({"name": "Bad", "curves": [{"property": "p", "keys": [[1]]}]})"), clip));
    EXPECT_EQ(clip.name, "Work");
}

}  // namespace
}  // namespace engine
