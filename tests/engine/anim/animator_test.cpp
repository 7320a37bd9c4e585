/*
 * Drives animators by hand with fixed steps and checks the states they reach, the events they send
 * and the values their curves write. A step plays the current state's clip at its speed, fires the
 * events it crosses, and takes a transition whose conditions and exit time allow it. Events go to
 * receivers on the animator's own object, which may pass them on or set parameters that the same
 * step then acts on. Most expectations are plain sums of steps times speed, and the tests near the
 * end make sure that rounding does not shift them by a frame.
 */
#include "engine/anim/animator.h"
#include "engine/anim/animated_properties.h"
#include "engine/anim/animation_event_receiver.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/presentation/presentation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Notes the events it gets in the order they come. With animator set it also notes the clip time
// read from inside the ANM_Hit handler, which shows what a handler sees in the middle of a step.
struct Recorder : Component, AnimationEventReceiver {
    std::vector<std::string> calls;
    std::vector<float> times;
    Animator* animator = nullptr;
    bool onAnimationEvent(std::string_view name, std::string_view arg) override {
        // One table serves all recorders: it maps an event's name to a member function, with or
        // without an argument, and its result tells the animator whether the event was handled.
        static const AnimationEventTable<Recorder> table{{"ANM_Hit", &Recorder::ANM_Hit},
                                                         {"ANM_Trigger", &Recorder::ANM_Trigger}};
        return table.call(*this, name, arg);
    }
    void ANM_Hit() {
        calls.push_back("hit");
        if (animator) times.push_back(animator->stateTime());
    }
    void ANM_Trigger(std::string_view key) { calls.push_back("trigger " + std::string(key)); }
};

// Stands on the animator's object and passes what it gets on to the machine above.
struct Relay : Component, AnimationEventReceiver {
    bool onAnimationEvent(std::string_view name, std::string_view arg) override {
        // Works only on a child object, since the parent is used without a check. A parent without
        // a Recorder gives false, so the event counts as not handled.
        auto* machine = gameObject().parent()->getComponent<Recorder>();
        return machine && machine->onAnimationEvent(name, arg);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { world.createScene("s"); }

    // Without an object given, each call makes a new one, so a test can have several machines side
    // by side.
    Animator& make(const char* data, GameObject* on = nullptr) {
        GameObject& o = on ? *on : world.createObject("machine");
        Animator& a = o.addComponent<Animator>();
        a.setController(loadAnimatorController(nlohmann::json::parse(data)));
        return a;
    }
    void steps(Animator& a, int n, float dt) {
        for (int i = 0; i < n; ++i) a.advance(dt);
    }
    World world;
    LogCapture quiet;  // events of states whose receivers a test leaves out
};

// No default state is named, so the first, Idle, is where it starts. Work loops with an event at
// its very start and one halfway; Once ends with an event and leaves by its exit time. A condition
// without a mode asks that its trigger is set.
const char* kMachine = R"({
  "parameters": [ {"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1},
                  {"name": "Carrying", "type": "bool"}, {"name": "Stage", "type": "int"} ],
  "clips": [ {"name": "Work", "length": 2, "loop": true,
              "events": [ {"time": 0, "handler": "ANM_Trigger", "argument": "begin"}, {"time": 1, "handler": "ANM_Hit"} ]},
             {"name": "Once", "length": 1, "events": [ {"time": 1, "handler": "ANM_Trigger", "argument": "end"} ]} ],
  "states": [ {"name": "Idle"}, {"name": "Work", "clip": "Work", "speedParameter": "Speed"},
              {"name": "Carry"}, {"name": "Once", "clip": "Once"} ],
  "transitions": [ {"from": "Idle", "to": "Work", "conditions": [ {"parameter": "Start"} ]},
                   {"from": "Idle", "to": "Carry", "conditions": [ {"parameter": "Carrying", "mode": "if"} ]},
                   {"from": "Carry", "to": "Idle", "conditions": [ {"parameter": "Carrying", "mode": "ifNot"} ]},
                   {"from": "Idle", "to": "Once", "conditions": [ {"parameter": "Stage", "mode": "greater", "threshold": 2} ]},
                   {"from": "Once", "to": "Idle", "exitTime": 1} ]
})";

TEST_F(AnimatorTest, AnEventFiresOncePerPassAtItsTimeWhenTheSpeedChangesMidClip) {
    Animator& a = make(kMachine);
    Recorder& r = a.gameObject().addComponent<Recorder>();
    r.animator = &a;
    a.setTrigger("Start");
    // The event at time 0 fires on entering Work, so the first begin is already noted here.
    steps(a, 5, 0.1f);  // 0.5 s of the clip at speed 1
    a.setFloat("Speed", 4);
    steps(a, 10, 0.1f);  // 4 s of clip time: crosses 1, 3 (two passes)
    // A parameter can be set by the hash of its name as well as by the name.
    a.setFloat(Animator::hash("Speed"), 0.5f);
    steps(a, 20, 0.1f);  // 1 s more: 4.5 -> 5.5, crosses 5
    int hits = 0, begins = 0;
    // The comma joins two separate additions, each adding 1 when its comparison is true.
    for (auto& c : r.calls) hits += c == "hit", begins += c == "trigger begin";
    // Clip time runs to 0.5, then 4.5, then 5.5. With a pass of 2 s the hits lie at 1, 3 and 5,
    // and the begins at 0, 2 and 4.
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(begins, 3);  // the first pass and the two that followed
    // The time read in the handler is never short of the event's own time, whatever the speed was.
    for (float t : r.times) EXPECT_GE(t, 1.f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator& a = make(kMachine);
    a.setBool("Carrying", true);
    a.advance(0.1f);
    EXPECT_EQ(a.currentState(), "Carry");
    a.setTrigger("Start");  // Carry has no transition on it: it waits
    a.advance(0.1f);
    EXPECT_EQ(a.currentState(), "Carry");
    a.setBool("Carrying", false);
    a.advance(0.1f);  // back to Idle after advancing, then Start is taken on the next step
    a.advance(0.1f);
    EXPECT_EQ(a.currentState(), "Work");
    // Goes to Idle directly, without a transition. A trigger that was still set would lead back to
    // Work in the next step.
    a.play("Idle");
    a.advance(0.1f);
    EXPECT_EQ(a.currentState(), "Idle");  // consumed: it does not fire again
}

TEST_F(AnimatorTest, AResetTriggerIsNotTaken) {
    Animator& a = make(kMachine);
    a.setTrigger("Start");
    // Set and reset between two steps, so no step ever sees the trigger.
    a.resetTrigger("Start");
    a.advance(0.1f);
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorTest, AClipsEndEventFiresOnceAndItsExitTimeLeavesTheState) {
    Animator& a = make(kMachine);
    Recorder& r = a.gameObject().addComponent<Recorder>();
    // The condition is strictly greater than 2, so 3 is the smallest whole number that opens it.
    a.setInteger("Stage", 3);
    a.advance(0.1f);
    EXPECT_EQ(a.currentState(), "Once");
    // Put back before the clip ends; otherwise Idle would lead straight into Once again and the
    // end event would come a second time.
    a.setInteger("Stage", 0);
    // One step on entering and eight more make 0.9 s, just short of the end event at 1.
    steps(a, 8, 0.1f);
    EXPECT_TRUE(r.calls.empty());
    // Reaches 1.05 s: the event fires and the exit time is taken in this one step, with the event
    // first so that it is not lost with the state.
    a.advance(0.15f);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"trigger end"}));
    EXPECT_EQ(a.currentState(), "Idle");
    steps(a, 10, 0.1f);
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST_F(AnimatorTest, ExitTimesOfALoopingStateOpenWhenTheClipReachesThemOrWhenTheirConditionsTurnTrue) {
    const char* data = R"({
      "parameters": [ {"name": "Go", "type": "bool"} ],
      "clips": [ {"name": "Spin", "length": 1, "loop": true} ],
      "states": [ {"name": "Spin", "clip": "Spin"}, {"name": "Early"}, {"name": "Late"} ],
      "transitions": [ {"from": "Spin", "to": "Early", "exitTime": 0.5, "conditions": [ {"parameter": "Go", "mode": "if"} ]},
                       {"from": "Spin", "to": "Late", "exitTime": 2.5} ]
    })";
    Animator& waits = make(data);
    // Exit times count passes of the clip, so 2.5 is the middle of the third. After 24 steps the
    // clip stands at 2.4, after 26 at 2.6. Go stays false, which keeps the earlier transition
    // closed.
    steps(waits, 24, 0.1f);
    EXPECT_EQ(waits.currentState(), "Spin") << "at 2.4 passes";
    steps(waits, 2, 0.1f);
    EXPECT_EQ(waits.currentState(), "Late");

    Animator& goes = make(data);
    steps(goes, 12, 0.1f);
    EXPECT_EQ(goes.currentState(), "Spin") << "its first exit time passed, its condition false";
    // At 1.2 passes the exit time of 0.5 is long behind, so only the condition is missing. The
    // change comes in the next step, at 1.3, and does not wait for the middle of the second pass
    // at 1.5.
    goes.setBool("Go", true);
    goes.advance(0.1f);
    EXPECT_EQ(goes.currentState(), "Early");
}

TEST_F(AnimatorTest, TheSpeedParameterStretchesTheClip) {
    Animator& a = make(kMachine);
    Recorder& r = a.gameObject().addComponent<Recorder>();
    a.setFloat("Speed", 0.5f);  // a 2 s clip lasting 4 s
    a.setTrigger("Start");
    // The hit at 1 s of the clip needs 2 s of game time: 19 steps reach only 0.95 of the clip's
    // seconds, and two more reach 1.05. Divided by the length of 2, that is the 0.525 below.
    steps(a, 19, 0.1f);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "hit"), 0);
    steps(a, 2, 0.1f);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "hit"), 1);
    EXPECT_NEAR(a.normalizedTime(), 0.525f, 1e-3f);
}

TEST_F(AnimatorTest, EventsNobodyOnTheObjectHandlesGoToAParentThroughARelay) {
    GameObject& machine = world.createObject("machine");
    Recorder& r = machine.addComponent<Recorder>();
    GameObject& model = machine.createChild("model");
    // The animator sits on the model and finds the relay there, while the recorder is one level up
    // and is reached only through it.
    model.addComponent<Relay>();
    Animator& a = make(kMachine, &model);
    a.setTrigger("Start");
    steps(a, 11, 0.1f);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"trigger begin", "hit"}));
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLoggedAndSkipped) {
    LogCapture capture;
    Animator& a = make(kMachine);
    a.setTrigger("Start");
    steps(a, 11, 0.1f);
    // The event at time 0 has no receiver either, so the capture holds more than this line; only
    // the hit, crossed once in 1.1 s, is counted.
    EXPECT_EQ(capture.count("Animation event ANM_Hit has no receiver"), 1);
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedAndIgnored) {
    LogCapture capture;
    Animator& a = make(kMachine);
    a.setBool("Flying", true);
    // Carrying exists but is a bool, so setting it as a float is treated like an unknown name: it
    // is logged and changes nothing.
    a.setFloat("Carrying", 2);
    EXPECT_FALSE(a.getBool("Flying"));
    EXPECT_FALSE(a.getBool("Carrying"));
    // One warning for each of the two setters; asking for an unknown parameter adds none.
    EXPECT_EQ(capture.countAtLevel(LogLevel::Warning), 2);
}

TEST_F(AnimatorTest, AHandlerThatSetsATriggerMovesTheMachineOn) {
    struct Fader : Component, AnimationEventReceiver {
        bool onAnimationEvent(std::string_view name, std::string_view) override {
            // False tells the animator that this receiver does not handle the event.
            if (name != "ANM_FadeInEnd") return false;
            ++ends;
            // Set from inside a step of the same animator. The step looks at its transitions after
            // the events, so FadeOut is acted on before that advance returns.
            getComponent<Animator>()->setTrigger("FadeOut");
            return true;
        }
        int ends = 0;
    };
    Animator& a = make(R"({
      "parameters": [ {"name": "FadeIn", "type": "trigger"}, {"name": "FadeOut", "type": "trigger"} ],
      "clips": [ {"name": "Cover", "length": 0.5, "events": [ {"time": 0.5, "handler": "ANM_FadeInEnd"} ],
                  "curves": [ {"property": "localScale.x", "keys": [[0, 0], [0.5, 1]]} ]},
                 {"name": "Uncover", "length": 0.5, "curves": [ {"property": "localScale.x", "keys": [[0, 1], [0.5, 0]]} ]} ],
      "states": [ {"name": "Idle"}, {"name": "Cover", "clip": "Cover"}, {"name": "Uncover", "clip": "Uncover"} ],
      "transitions": [ {"from": "Any", "to": "Cover", "conditions": [ {"parameter": "FadeIn"} ]},
                       {"from": "Cover", "to": "Uncover", "conditions": [ {"parameter": "FadeOut"} ]},
                       {"from": "Uncover", "to": "Idle", "exitTime": 1} ]
    })");
    Fader& f = a.gameObject().addComponent<Fader>();
    a.setTrigger("FadeIn");
    steps(a, 3, 0.1f);
    // 0.3 s into a rise from 0 to 1 over 0.5 s gives 0.6.
    EXPECT_NEAR(a.transform().localScale().x, 0.6f, 1e-4f);
    // The fifth step ends at 0.5 s, where the event fires and Cover gives way to Uncover at once.
    steps(a, 2, 0.1f);
    EXPECT_EQ(f.ends, 1);
    EXPECT_EQ(a.currentState(), "Uncover");
    steps(a, 2, 0.1f);
    // Uncover starts from its own time 0, so two steps make 0.2 s and the fall from 1 has come to
    // 0.6.
    EXPECT_NEAR(a.transform().localScale().x, 0.6f, 1e-4f);
    // Six steps in Uncover pass its 0.5 s, and the exit time leads back to Idle.
    steps(a, 4, 0.1f);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_EQ(f.ends, 1);
}

TEST_F(AnimatorTest, CurvesDriveRegisteredPropertiesOfDescendants) {
    // Makes a property that curves can name, with a setter that gets the object at the curve's
    // path and the value at the current time. Registered by a free function, so it is not tied to
    // this test's world.
    registerAnimatedProperty("Test.layer", [](GameObject& o, float v) { o.setLayer(int(v)); });
    GameObject& root = world.createObject("panel");
    GameObject& icon = root.createChild("Icon");
    Animator& a = make(R"({
      "clips": [ {"name": "Pulse", "length": 1, "loop": true,
                  "curves": [ {"path": "Icon", "property": "Test.layer", "keys": [[0, 0], [1, 10]]},
                              {"path": "Icon", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]} ]} ],
      "states": [ {"name": "Pulse", "clip": "Pulse"} ]
    })",
                       &root);
    // Halfway through the pass the curves stand at half their range: layer 5 of 10 and height 1 of
    // 2. The paths start from the object that holds the animator.
    steps(a, 5, 0.1f);
    EXPECT_EQ(icon.layer(), 5);
    EXPECT_NEAR(icon.transform().localPosition().y, 1, 1e-4f);
}

TEST_F(AnimatorTest, AClipEnteredAgainDrivesTheObjectsNowAtItsPaths) {
    // The objects at a clip's paths are looked up when its state is entered, and one that is
    // missing gives a warning and is left out. The test enters Lift four times while the children
    // change in between.
    GameObject& root = world.createObject("worker");
    root.createChild("Arm");
    Animator& a = make(R"({
      "parameters": [ {"name": "Lift", "type": "bool"} ],
      "clips": [ {"name": "Lift", "length": 1, "loop": true,
                  "curves": [ {"path": "Arm", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]},
                              {"path": "Hand", "property": "localPosition.x", "keys": [[0, 0], [1, 4]]} ]} ],
      "states": [ {"name": "Rest"}, {"name": "Lift", "clip": "Lift"} ],
      "transitions": [ {"from": "Rest", "to": "Lift", "conditions": [ {"parameter": "Lift", "mode": "if"} ]},
                       {"from": "Lift", "to": "Rest", "conditions": [ {"parameter": "Lift", "mode": "ifNot"} ]} ]
    })",
                       &root);
    // Rest and Lift are left as soon as the bool changes, so each lift(true) starts the clip again
    // from 0 and ends at 0.5 s, half of each curve's range.
    auto lift = [&](bool on) {
        a.setBool("Lift", on);
        steps(a, 5, 0.1f);
    };
    lift(true);
    EXPECT_NEAR(root.find("Arm")->transform().localPosition().y, 1, 1e-4f);
    EXPECT_EQ(quiet.countAtLevel(LogLevel::Warning), 1) << "the hand is not there yet";

    lift(false);
    GameObject& hand = root.createChild("Hand");
    lift(true);
    EXPECT_NEAR(hand.transform().localPosition().x, 2, 1e-4f) << "found once it exists";

    lift(false);
    world.destroy(*root.find("Arm"));
    // Makes sure the old arm is really gone before a new one takes its name. A target kept from
    // the last time the clip played would now point at a destroyed object.
    world.flushDestroyed();
    GameObject& arm = root.createChild("Arm");  // a new arm at the same path
    lift(true);
    EXPECT_NEAR(arm.transform().localPosition().y, 1, 1e-4f);

    lift(false);
    // The count is taken as it stands, since earlier entries have warned; the last entry must add
    // nothing to it.
    const int warnings = quiet.countAtLevel(LogLevel::Warning);
    lift(true);
    EXPECT_NEAR(arm.transform().localPosition().y, 1, 1e-4f);
    EXPECT_EQ(quiet.countAtLevel(LogLevel::Warning), warnings) << "every target found";
}

TEST_F(AnimatorTest, WithoutPresentationPosesAreSkippedWhileOtherCurvesAndEventsGoOn) {
    registerAnimatedProperty("Test.layer", [](GameObject& o, float v) { o.setLayer(int(v)); });
    GameObject& root = world.createObject("panel");
    GameObject& icon = root.createChild("Icon");
    Animator& a = make(R"({
      "clips": [ {"name": "Pulse", "length": 1, "loop": true,
                  "events": [ {"time": 0.5, "handler": "ANM_Hit"} ],
                  "curves": [ {"path": "Icon", "property": "Test.layer", "keys": [[0, 0], [1, 10]]},
                              {"path": "Icon", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]},
                              {"path": "Icon", "property": "localScale.x", "keys": [[0, 1], [1, 3]]},
                              {"path": "Icon", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]} ]} ],
      "states": [ {"name": "Pulse", "clip": "Pulse"} ]
    })",
                       &root);
    Recorder& r = root.addComponent<Recorder>();
    // Set for the whole process, so it is switched back before the test ends. The checks come
    // after that, because the values were already written or skipped during the steps.
    Presentation::setSkipped(true);
    steps(a, 6, 0.1f);
    Presentation::setSkipped(false);
    // 0.6 of a pass gives layer 6. A layer is not a pose, so it is driven even when the transforms
    // below stay at their defaults.
    EXPECT_EQ(icon.layer(), 6);
    EXPECT_EQ(icon.transform().localPosition(), Vec3(0));
    EXPECT_EQ(icon.transform().localScale(), Vec3(1));
    EXPECT_EQ(icon.transform().localEulerAngles(), Vec3(0));
    EXPECT_EQ(r.calls, std::vector<std::string>{"hit"});
    // Time went on while poses were skipped, so the next step stands at 0.7 and writes 1.4 at once
    // instead of starting from the beginning.
    steps(a, 1, 0.1f);
    EXPECT_NEAR(icon.transform().localPosition().y, 1.4f, 1e-4f);
}

// The frame in which `seconds` of game time have passed at frames of `frame` seconds: the
// frame that ends at it when it is a whole number of frames, else the first past it.
int frameReaching(double seconds, double frame) {
    // Dividing two doubles can land a hair beside a whole number, and rounding 50.0000000001 up
    // would give 51, so anything within a millionth counts as whole. 5 s at 0.1 is frame 50; 4.25
    // s at 0.1 is 42.5 frames and so frame 43.
    const double frames = seconds / frame;
    const double whole = std::round(frames);
    return std::abs(frames - whole) < 1e-6 ? int(whole) : int(std::ceil(frames));
}

// A 2 s work clip stretched over a production duration, as machines play theirs.
const char* kStretched = R"({
  "parameters": [ {"name": "Start", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1} ],
  "clips": [ {"name": "Work", "length": 2, "events": [ {"time": 0.5, "handler": "ANM_Trigger", "argument": "quarter"},
                                                       {"time": 1.2, "handler": "ANM_Trigger", "argument": "share"},
                                                       {"time": 2, "handler": "ANM_Trigger", "argument": "end"} ]} ],
  "states": [ {"name": "Idle"}, {"name": "Work", "clip": "Work", "speedParameter": "Speed"} ],
  "transitions": [ {"from": "Idle", "to": "Work", "conditions": [ {"parameter": "Start"} ]},
                   {"from": "Work", "to": "Idle", "exitTime": 1} ]
})";

// A clip's end, its events and its exit time come in the frame their game time is reached, at
// any frame length: also when the duration is a whole number of frames, where the speed and
// the frame times, floats, leave the clip a few ulps short of the mark.
TEST_F(AnimatorTest, AStretchedClipsEventsEndAndExitComeInTheFrameTheirTimeIsReached) {
    struct Case {
        double duration;
        double frame;
    };
    // Some durations are a whole number of frames, such as 5 s at 0.1, and some end inside a
    // frame, such as 4.25 s at 0.1. A frame of 0.0166667 is slightly longer than a sixtieth, so 6
    // s comes to 359.9993 frames and ends in frame 360.
    const Case cases[] = {{5, 0.1},        {6, 0.1},        {4.3, 0.1},      {1.1, 0.1},       {2.9, 0.1},
                          {4.25, 0.1},     {5, 1 / 60.},    {6, 1 / 60.},    {3.4, 1 / 60.},   {2.2, 1 / 60.},
                          {1.55, 1 / 60.}, {6, 0.0166667},  {4, 0.0166667},  {5, 0.05},        {4.25, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s in frames of " + std::to_string(c.frame) + " s");
        Animator& a = make(kStretched);
        Recorder& r = a.gameObject().addComponent<Recorder>();
        // The clip is 2 s long, so at a speed of 2 / duration it lasts exactly the duration: 5 s
        // needs 0.4.
        a.setFloat("Speed", 2.f / float(c.duration));
        a.setTrigger("Start");
        std::vector<std::pair<std::string, int>> fired;
        // Frames count from 1, so 0 can stand for a state not yet left and also ends the loop. The
        // longest case takes 360 frames, well within the limit of 1000.
        int leftAt = 0;
        for (int frame = 1; frame <= 1000 && !leftAt; ++frame) {
            a.advance(float(c.frame));
            // Moved over with the frame's number and cleared after every step, so that each event
            // is tied to the frame it fired in.
            for (const std::string& call : r.calls) fired.emplace_back(call, frame);
            r.calls.clear();
            if (a.currentState() == "Idle") leftAt = frame;
        }
        const int end = frameReaching(c.duration, c.frame);
        // The events stand at 0.5 and 1.2 of 2 s, which are 0.25 and 0.6 of the duration. For 5 s
        // at 0.1 the events are due in frames 13, 30 and 50, the first being 12.5 rounded up.
        const std::vector<std::pair<std::string, int>> expected = {
            {"trigger quarter", frameReaching(c.duration * 0.25, c.frame)},
            {"trigger share", frameReaching(c.duration * 0.6, c.frame)},
            {"trigger end", end}};
        EXPECT_EQ(fired, expected);
        EXPECT_EQ(leftAt, end) << "the exit time is taken in the frame of the end";
    }
}

// A looping clip played at speed s for game time T stands at s * T, whatever the number of
// frames: no drift over thousands of frames, each pass's events fire in the frame the pass
// reaches them, and a handler reads the time it fired at.
TEST_F(AnimatorTest, ALoopingClipsTimeIsTheSpeedTimesTheGameTimeOverThousandsOfFrames) {
    Animator& a = make(R"({
      "parameters": [ {"name": "Speed", "type": "float", "default": 1} ],
      "clips": [ {"name": "Spin", "length": 1, "loop": true, "events": [ {"time": 1, "handler": "ANM_Hit"} ]} ],
      "states": [ {"name": "Spin", "clip": "Spin", "speedParameter": "Speed"} ]
    })");
    Recorder& r = a.gameObject().addComponent<Recorder>();
    r.animator = &a;
    const float speed = 1.f / 5;  // a pass every 5 s: every 50 frames of 0.1 s
    a.setFloat("Speed", speed);
    const float frame = 0.1f;
    std::vector<int> hitFrames;
    for (int i = 1; i <= 5000; ++i) {
        a.advance(frame);
        if (!r.calls.empty()) hitFrames.push_back(i);
        r.calls.clear();
    }
    // 5000 frames of 0.1 s are 500 s, and at 5 s a pass that makes 100 passes. Frame k * 50 is due
    // exactly on the mark, so the smallest accumulated error would move a hit to the next frame.
    ASSERT_EQ(hitFrames.size(), 100u);
    for (size_t k = 0; k < hitFrames.size(); ++k) EXPECT_EQ(hitFrames[k], int(k + 1) * 50) << "pass " << k + 1;
    // The event lies at the very end of the looping clip, and its handler reads 1 and not 0: the
    // time goes back to the start only after the events have fired.
    for (double t : r.times) EXPECT_DOUBLE_EQ(t, 1) << "the clip stood at the event's time";
    // Worked out in double from the float values the animator was given. Neither 0.1f nor 0.2f is
    // exact, so the product is slightly above 100, and comparing with a plain 100 would fail at
    // this tolerance.
    const double played = 5000 * double(frame) * double(speed);
    EXPECT_NEAR(a.normalizedTime(), played, 1e-9);
}

TEST_F(AnimatorTest, TheWorldAdvancesAnimatorsWithTheFramesGameTime) {
    Animator& a = make(kMachine);
    Recorder& r = a.gameObject().addComponent<Recorder>();
    a.setTrigger("Start");
    // No advance is called here: the world's update does it with the time set by beginFrame.
    // Twelve frames make 1.2 s at most, enough to cross the hit at 1 s once and well short of the
    // next at 3 s.
    for (int i = 0; i < 12; ++i) {
        world.time().beginFrame(0.1f);
        world.runFirstFrames();
        world.runUpdates();
    }
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "hit"), 1);
}

}  // namespace
}  // namespace engine
