/*
 * Runs tweens of plain values and component properties through the runner and checks the numbers
 * they write, the callbacks they fire and what is left active afterwards. The first group is about
 * values over time: loops, delays, speeds, and game time against real time. The second is about
 * control through handles, ids and targets, including targets that are destroyed and callbacks
 * that change the runner while it updates. One test drives a runner from a real frame loop; the
 * others step it by hand.
 */
#include "tween_fixture.h"

#include "engine/app/frame_loop.h"
#include "engine/frame_hooks/tween_frame_hook.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using ValueTween = TweenFixture;

TEST_F(ValueTween, AFloatReachesItsEndThroughItsSetterAndCompletesOnce) {
    float v = 0;
    int completes = 0, kills = 0;
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 10.f, 1.f)
        .setEase(Ease::Linear)
        .onComplete([&] { ++completes; })
        .onKill([&] { ++kills; });
    run(0.5f);
    EXPECT_NEAR(v, 5, 1e-3f);
    run(0.6f);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    // The kill callback also fires when a tween ends by itself, since a finished tween is removed
    // from the runner.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(ValueTween, AComponentPropertyIsTweenedThroughMemberFunctions) {
    Holder& h = object().addComponent<Holder>();
    h.value = 2;
    tweens.to(h, &Holder::get, &Holder::set, 4.f, 1.f).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_NEAR(h.value, 2.5f, 1e-3f);
    // The component counts as the tween's target without an id being set.
    EXPECT_TRUE(tweens.isTweening(h));
}

TEST_F(ValueTween, ColoursAndRelativeVectorsInterpolatePerComponent) {
    Color c = Color::black();
    Vec3 p(1, 1, 1);
    // Alpha is blended like the colour channels: it starts at 1 and is halfway to 0 at 0.5 s.
    tweens.to([&] { return c; }, [q = &c](Color x) { *q = x; }, Color{1, 0.5f, 0, 0}, 1.f)
        .setEase(Ease::Linear);
    tweens.to([&] { return p; }, [q = &p](Vec3 x) { *q = x; }, Vec3(2, 0, -2), 1.f)
        .setEase(Ease::Linear)
        .setRelative();
    run(0.5f);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.g, 0.25f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    run(0.6f);
    // The end is the start plus the given vector: (1, 1, 1) + (2, 0, -2) = (3, 1, -1).
    EXPECT_EQ(p, Vec3(3, 1, -1));
}

TEST_F(ValueTween, TheStartValueIsTakenAfterTheDelay) {
    float v = 0;
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 10.f, 1.f)
        .setEase(Ease::Linear)
        .setDelay(0.5f);
    run(0.3f);
    EXPECT_EQ(v, 0);
    v = 8;  // changed by someone else during the delay
    run(0.7f);
    // At 1.0 s the tween has run for 0.5 s after its delay, so it is halfway from 8 to 10. A start
    // taken when it was made would give 5.
    EXPECT_NEAR(v, 9, 1e-2f);
}

TEST_F(ValueTween, YoyoLoopsGoThereAndBackTheGivenNumberOfTimes) {
    float v = 1;
    int completes = 0;
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.1f, 0.1f)
        .setLoops(4, LoopType::Yoyo)
        .setEase(Ease::Linear)
        .onComplete([&] { ++completes; });
    // The checks fall at 0.05, 0.15 and 0.25 s, the middle of the first three passes of 0.1 s, so
    // each reads 1.05 whichever way the value is going. The last run ends at 0.41 s, just past the
    // fourth pass.
    run(0.05f);
    EXPECT_NEAR(v, 1.05f, 1e-4f);  // first pass, going up
    run(0.1f);
    EXPECT_NEAR(v, 1.05f, 1e-4f);  // second pass, coming down
    run(0.1f);
    EXPECT_NEAR(v, 1.05f, 1e-4f);  // third, up again
    EXPECT_EQ(completes, 0);
    run(0.16f);
    EXPECT_FLOAT_EQ(v, 1);  // four passes end where it began
    EXPECT_EQ(completes, 1);
}

TEST_F(ValueTween, RestartLoopsBeginEachPassAtTheStartValue) {
    float v = 0;
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 1.f).setLoops(3).setEase(Ease::Linear);
    run(1.5f);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    run(1.6f);
    EXPECT_FLOAT_EQ(v, 1);
}

// Hours of frames added to a float lose part of each frame to rounding: an endless loop has to
// keep its pace (and a yoyo its direction) however long it runs, and a long run of loops its end.
TEST_F(ValueTween, LoopsKeepTheirPaceOverHoursOfFramesAndEndWhereTheirLastLoopEnds) {
    // With frames of 0.1 s, 144005 of them make 14400.5 s. Pass 14400 is an even one, so both
    // kinds of loop are going up and stand at 0.5.
    struct Case {
        LoopType type;
        float step;
        int frames;  // about four hours and a half loop
    };
    const Case cases[] = {{LoopType::Restart, 0.1f, 144005},
                          {LoopType::Yoyo, 0.1f, 144005},
                          {LoopType::Restart, 1 / 60.f, 864030},
                          {LoopType::Yoyo, 1 / 60.f, 864031}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type == LoopType::Yoyo ? "yoyo" : "restart") + " at " + std::to_string(c.step));
        float v = 0;
        TweenHandle h = tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 1.f)
                            .setLoops(-1, c.type)
                            .setEase(Ease::Linear);
        for (int i = 0; i < c.frames; ++i) tweens.update(c.step, c.step);
        // One product in double rounds once, where adding up the frames would round at each step,
        // so this serves as the true time.
        const double time = double(c.frames) * double(c.step);
        const double local = time - std::floor(time);
        // Passes count from 0, and the odd ones of a yoyo run backwards.
        const bool back = c.type == LoopType::Yoyo && (int64_t(std::floor(time)) & 1);
        // A frame's time still rounds within the last loops: a millionth of the run at most.
        EXPECT_NEAR(v, back ? 1 - local : local, 2e-2);
        EXPECT_NEAR(h.elapsed(), time, 2e-2);
        h.kill();
    }
    // Twenty thousand loops, completed halfway: an even number of yoyo passes ends at the start.
    float v = 0;
    TweenHandle h = tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 0.5f)
                        .setLoops(20000, LoopType::Yoyo)
                        .setEase(Ease::Linear);
    for (int i = 0; i < 50002; ++i) tweens.update(0.1f, 0.1f);  // 10,000 passes and 0.2 s
    // 50002 frames of 0.1 s make 5000.2 s. After 10,000 passes of 0.5 s the next one goes up and
    // is 0.2 / 0.5 = 0.4 of the way.
    EXPECT_NEAR(v, 0.4f, 1e-2f);
    h.complete();
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(ValueTween, RealTimeTweensRunWhileTheGameIsFrozen) {
    float scaled = 0, real = 0;
    tweens.to([&] { return scaled; }, [p = &scaled](float x) { *p = x; }, 1.f, 1.f).setEase(Ease::Linear);
    tweens.to([&] { return real; }, [p = &real](float x) { *p = x; }, 1.f, 1.f)
        .setEase(Ease::Linear)
        .setTimeMode(TimeMode::Real);
    Time time;
    // A time scale of 0 leaves no game time in a frame while real time still advances by 0.01 s,
    // so after 50 frames just the second tween is halfway.
    time.timeScale = 0;
    for (int i = 0; i < 50; ++i) {
        time.beginFrame(0.01f);
        tweens.update(time);
    }
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
}

TEST_F(ValueTween, DelayedCallsWaitInScaledOrRealTime) {
    int scaledCalls = 0, realCalls = 0;
    tweens.delayedCall(0.5f, [&] { ++scaledCalls; });
    tweens.delayedCall(
        0.5f, [&] { ++realCalls; }, TimeMode::Real);
    // The first argument is game time, the second real time. Sixty frames make 0.3 s of one and
    // 0.6 s of the other, so only the real-time call is due; fifty more bring game time to 0.55 s.
    for (int i = 0; i < 60; ++i) tweens.update(0.005f, 0.01f);  // the game runs at half speed
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    for (int i = 0; i < 50; ++i) tweens.update(0.005f, 0.01f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(ValueTween, SpeedBasedTweensTakeTheirDurationFromTheDistance) {
    float v = 0;
    bool done = false;
    // Here the last number is a speed: a distance of 10 at 5 per second takes 2 s.
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 10.f, 5.f)
        .setSpeedBased()
        .setEase(Ease::Linear)
        .onComplete([&] { done = true; });
    run(1.f);
    EXPECT_NEAR(v, 5, 1e-2f);
    EXPECT_FALSE(done);
    run(1.05f);
    EXPECT_TRUE(done);
}

using TweenControl = TweenFixture;

TEST_F(TweenControl, KillByIdWithoutCompletingLeavesTheValueWhereItWas) {
    float v = 0;
    bool completed = false, killed = false;
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 10.f, 1.f)
        .setEase(Ease::Linear)
        .setId(7)
        .onComplete([&] { completed = true; })
        .onKill([&] { killed = true; });
    float other = 0;
    tweens.to([&] { return other; }, [p = &other](float x) { *p = x; }, 1.f, 1.f).setId(8);
    run(0.3f);
    EXPECT_EQ(tweens.kill(7), 1);
    // Taken right after the kill, so the comparison below catches any later write. The linear
    // tween had covered 0.3 of 10.
    float where = v;
    run(1.f);
    EXPECT_EQ(v, where);
    EXPECT_NEAR(where, 3, 1e-3f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FLOAT_EQ(other, 1);  // another id is untouched
}

TEST_F(TweenControl, CompleteJumpsToTheEndAndFiresTheCallbackOnce) {
    float v = 0;
    int completes = 0;
    TweenHandle h = tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 10.f, 1.f).onComplete([&] {
        ++completes;
    });
    run(0.1f);
    h.complete();
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.isActive());
    // The handle still exists but its tween is gone, so completing again has to do nothing.
    h.complete();
    run(1.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenControl, CompleteBeforeTheFirstUpdateStillTakesTheStartAndEnds) {
    float v = 3;
    int completes = 0;
    // Neither the delay nor a first update has passed when the tween is completed. It still has to
    // read its start of 3 first, or the relative end could not come out as 3 + 2 = 5.
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 2.f, 1.f)
        .setRelative()
        .setDelay(5)
        .setId("fill")
        .onComplete([&] { ++completes; });
    EXPECT_EQ(tweens.complete("fill"), 1);
    EXPECT_FLOAT_EQ(v, 5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenControl, KillWithCompleteFiresCompletionThenKill) {
    std::vector<std::string> order;
    GameObject& o = object();
    tweens.move(o.transform(), Vec3(1, 0, 0), 1.f)
        .onComplete([&] { order.push_back("complete"); })
        .onKill([&] { order.push_back("kill"); });
    run(0.2f);
    EXPECT_EQ(tweens.kill(o.transform(), Complete::Yes), 1);
    EXPECT_EQ(o.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenControl, KillAllStopsEveryTweenSequenceAndDelayedCallWithoutCompleting) {
    float a = 0, b = 0;
    int callbacks = 0;
    GameObject& o = object();
    tweens.to([&] { return a; }, [p = &a](float x) { *p = x; }, 1.f, 1.f).onComplete([&] { ++callbacks; });
    tweens.move(o.transform(), Vec3(5, 0, 0), 1.f).setLoops(-1, LoopType::Yoyo);
    tweens.delayedCall(0.5f, [&] { ++callbacks; });
    Sequence s = tweens.sequence();
    s.append(tweens.to([&] { return b; }, [p = &b](float x) { *p = x; }, 1.f, 1.f)).appendCallback([&] {
        ++callbacks;
    });
    run(0.2f);
    // Four counts the value tween, the endless move, the delayed call and the sequence. The tween
    // inside the sequence is not counted by itself, though it stops as well.
    EXPECT_EQ(tweens.killAll(), 4);
    float wasA = a, wasB = b;
    Vec3 wasP = o.transform().position();
    run(2.f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(a, wasA);
    EXPECT_EQ(b, wasB);
    EXPECT_EQ(o.transform().position(), wasP);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenControl, PauseHoldsATweenAndPlayResumesItWhereItWas) {
    float v = 0;
    TweenHandle h =
        tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 1.f).setEase(Ease::Linear);
    run(0.25f);
    h.pause();
    run(0.5f);
    // The 0.5 s spent paused don't count: playing on for 0.25 s brings the tween to 0.5, not to
    // its end.
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    EXPECT_FALSE(h.isPlaying());
    h.play();
    run(0.25f);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(TweenControl, RestartAndRewindGoBackToTheStartValues) {
    float v = 0;
    int completes = 0;
    TweenHandle h = tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 1.f)
                        .setEase(Ease::Linear)
                        .setAutoKill(false)
                        .onComplete([&] { ++completes; });
    run(1.1f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(h.isActive());  // kept for replay
    h.rewind();
    EXPECT_FLOAT_EQ(v, 0);
    run(0.5f);
    EXPECT_FLOAT_EQ(v, 0);  // rewound tweens wait paused
    h.restart();
    run(1.1f);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenControl, ADestroyedTargetStopsItsTweensQuietly) {
    GameObject& o = object();
    Holder& holder = object("holder").addComponent<Holder>();
    int callbacks = 0;
    tweens.move(o.transform(), Vec3(1, 0, 0), 1.f).onComplete([&] { ++callbacks; }).onKill([&] {
        ++callbacks;
    });
    tweens.to(holder, &Holder::get, &Holder::set, 1.f, 1.f).onUpdate([&] { ++callbacks; });
    run(0.1f);
    // The update callback has already fired during the first 0.1 s, so the counter is cleared to
    // count only what comes after the targets are destroyed. Not even the kill callback may run
    // then.
    callbacks = 0;
    world.destroy(o);
    world.destroy(holder.gameObject());
    world.flushDestroyed();
    run(2.f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenControl, AHandleToAKilledTweenDoesNotReachTheTweenThatReusesItsSlot) {
    float a = 0, b = 0;
    TweenHandle old = tweens.to([&] { return a; }, [p = &a](float x) { *p = x; }, 1.f, 1.f);
    old.kill();
    TweenHandle fresh =
        tweens.to([&] { return b; }, [p = &b](float x) { *p = x; }, 1.f, 1.f).setEase(Ease::Linear);
    // The old handle must not affect the new tween. If the ease set through it got there, the
    // value at half time would be InBack's, about -0.09, instead of 0.5.
    old.kill();
    old.setEase(Ease::InBack);
    EXPECT_FALSE(old.isActive());
    EXPECT_TRUE(fresh.isActive());
    run(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(TweenControl, CallbacksMayKillAndMakeTweensWhileTheRunnerUpdates) {
    float v = 0, w = 0;
    int made = 0;
    // Declared first so that the callback can refer to it; it gets its value before the first
    // update can run that callback.
    TweenHandle self;
    self = tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 1.f).onUpdate([&] {
        // On the default ease the value passes 0.3 at about 0.17 s, where 1 - 0.83 * 0.83 = 0.31,
        // so it stays well below 0.5.
        if (v > 0.3f) self.kill();
    });
    // A tween is made in the middle of an update, and its own completion then kills everything in
    // the middle of a later one. Its end value is written before the completion callback runs, so
    // w still reaches 1.
    tweens.delayedCall(0.1f, [&] {
        ++made;
        tweens.to([&] { return w; }, [p = &w](float x) { *p = x; }, 1.f, 0.2f).onComplete([&] {
            tweens.killAll();
        });
    });
    run(1.f);
    EXPECT_FALSE(self.isActive());
    EXPECT_LT(v, 0.5f);
    EXPECT_EQ(made, 1);
    EXPECT_FLOAT_EQ(w, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenControl, KillingByTargetReachesTransformsButNotTheirGameObjectsIds) {
    GameObject& o = object();
    tweens.scale(o.transform(), 2.f, 1.f);
    tweens.delayedCall(1.f, [] {}).setId(o);
    // A transform and its game object are separate keys. The scale tween is found by its target
    // and the delayed call by the id it was given, so each kill finds exactly one.
    EXPECT_EQ(tweens.kill(o.transform()), 1);
    EXPECT_EQ(tweens.kill(o), 1);
}

TEST(TweenFrameLoop, AnAttachedRunnerAdvancesInTheTweenPhaseWithTheWorldsTime) {
    Application app;
    World world;
    SceneManager scenes(world);
    Input input;
    FrameLoop loop(world, scenes, input, app);
    // Each frame counts as 0.1 s however long it really takes, so five frames give 0.5 s on a
    // machine of any speed.
    loop.setClock(ClockMode::AsFastAsPossible, 0.1f);
    Tweens tweens;
    attachToFrameLoop(loop, tweens);
    float v = 0;
    tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 1.f).setEase(Ease::Linear);
    for (int i = 0; i < 5; ++i) loop.runFrame();
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(TweenControl, TheCurrentRunnerIsTheOneMadeLast) {
    EXPECT_EQ(Tweens::current(), &tweens);
    {
        // The newest runner becomes the current one as soon as it is made, and when it is
        // destroyed at the end of this block the earlier one takes its place again.
        Tweens inner;
        EXPECT_EQ(Tweens::current(), &inner);
    }
    EXPECT_EQ(Tweens::current(), &tweens);
}

}  // namespace
}  // namespace engine
