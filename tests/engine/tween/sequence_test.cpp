/*
 * Builds timelines out of tweens, gaps and callbacks, steps the runner by hand and looks at the
 * values between steps. Most tests stop at a time where linear progress gives a number that is
 * easy to work out, then step past the end to see what fired. Appending puts an item at the end of
 * the timeline, joining starts it together with the item before, and inserting gives it a time of
 * its own. The sequence itself is looped, killed and completed like a single tween.
 */
#include "tween_fixture.h"

#include <string>
#include <vector>

namespace engine {
namespace {

using SequenceTween = TweenFixture;

TEST_F(SequenceTween, InsertedTweensAndCallbacksFireAtTheirTimes) {
    GameObject& o = object();
    float alpha = 1;
    std::vector<std::pair<std::string, float>> calls;
    Sequence s = tweens.sequence();
    // The move fills 0 to 1 s, the fade 0.7 to 1.0 s and the first callback sits at 0.5 s. The
    // fade ends just where the move does, so the appended callback still falls at 1.0 s.
    s.append(tweens.move(o.transform(), Vec3(0, 10, 0), 1.f).setEase(Ease::Linear))
        .insert(0.7f, tweens.to([&] { return alpha; }, [p = &alpha](float v) { *p = v; }, 0.f, 0.3f)
                          .setEase(Ease::Linear))
        .insertCallback(0.5f,
                        [&] {
                            calls.push_back({"half", o.transform().position().y});
                        })
        .appendCallback([&] {
            calls.push_back({"end", o.transform().position().y});
        });
    run(0.45f);
    EXPECT_TRUE(calls.empty());
    run(0.2f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "half");
    // The move covers 0.1 in a frame of 0.01 s, so the callback may see up to 0.1 more than 5.
    EXPECT_NEAR(calls[0].second, 5, 0.11f);  // fired in the frame that crossed 0.5 s
    EXPECT_EQ(alpha, 1);                     // the fade has not begun
    run(0.2f);
    // At 0.85 s the fade is 0.15 s into its 0.3 s, halfway from 1 to 0.
    EXPECT_NEAR(alpha, 0.5f, 0.02f);
    run(0.2f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, "end");
    EXPECT_FLOAT_EQ(calls[1].second, 10);
    EXPECT_EQ(alpha, 0);
    EXPECT_FALSE(tweens.isTweening(o.transform()));
}

TEST_F(SequenceTween, AppendedTweensTakeTheirStartWhenTheSequenceReachesThem) {
    GameObject& o = object();
    Sequence s = tweens.sequence();
    s.append(tweens.localRotate(o.transform(), Vec3(0, 0, 5), 1.f).setEase(Ease::Linear))
        .append(tweens.localRotate(o.transform(), Vec3(0, 0, -5), 1.f).setEase(Ease::Linear))
        .appendInterval(0.5f)
        .join(tweens.scale(o.transform(), 2.f, 0.5f).setEase(Ease::Linear));
    // 1 + 1 + 0.5: the joined scale runs during the interval and adds no length.
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    run(1.5f);
    // Had the second rotation taken its start when it was made, it would run from 0 to -5 and
    // stand at -2.5 here.
    EXPECT_NEAR(o.transform().localEulerAngles().z, 0, 0.05f);  // halfway from 5 to -5
    EXPECT_NEAR(o.transform().localScale().x, 1, 1e-4f);
    run(0.25f);
    EXPECT_NEAR(o.transform().localScale().x, 1, 1e-4f);  // joined at the interval's start: 2.0
    run(0.5f);
    // At 2.25 s the scale is halfway through its 0.5 s from 1 to 2.
    EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-2f);
}

TEST_F(SequenceTween, AnEndlessRestartingSequenceRunsItsCallbackOncePerPass) {
    float fill = 0;
    int sells = 0;
    Sequence s = tweens.sequence();
    // This callback sits at time 0 of the timeline, so it clears the value before the tween of the
    // same pass reads its start. Without it the second pass would go from 1 to 1.
    s.appendCallback([&] { fill = 0; })
        .append(tweens.to([&] { return fill; }, [p = &fill](float v) { *p = v; }, 1.f, 1.5f)
                    .setEase(Ease::Linear))
        .appendCallback([&] { ++sells; })
        .setLoops(-1);
    run(1.4f);
    EXPECT_EQ(sells, 0);
    run(0.2f);
    EXPECT_EQ(sells, 1);
    // At 1.6 s the second pass is 0.1 s old, which puts the value near 0.1 / 1.5 = 0.07.
    EXPECT_LT(fill, 0.2f);  // the next pass started from 0
    run(3.f);
    // At 4.6 s the passes that ended at 1.5, 3.0 and 4.5 s have each counted once.
    EXPECT_EQ(sells, 3);
}

TEST_F(SequenceTween, AYoyoSequencePlaysBackwardsToItsStart) {
    float v = 0;
    int completes = 0;
    Sequence s = tweens.sequence();
    s.append(tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 1.f).setEase(Ease::Linear))
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { ++completes; });
    run(1.5f);
    // Half a second into the backward pass the value has come down from 1 to 0.5. The completion
    // callback belongs to the whole run of loops and fires after the second pass, not after each.
    EXPECT_NEAR(v, 0.5f, 1e-2f);
    run(0.6f);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTween, KillingASequenceByIdStopsItsTweensWithoutCompleting) {
    GameObject& o = object();
    int calls = 0;
    Sequence s = tweens.sequence();
    s.append(tweens.move(o.transform(), Vec3(1, 0, 0), 1.f))
        .appendCallback([&] { ++calls; })
        .setId(o.transform());
    run(0.5f);
    Vec3 at = o.transform().position();
    // The count is 1 although the move inside also has this transform as its target: the sequence
    // is counted, not its parts.
    EXPECT_EQ(tweens.kill(o.transform()), 1);
    run(1.f);
    EXPECT_EQ(o.transform().position(), at);
    EXPECT_EQ(calls, 0);
}

// Within one update items are reached in the order they were added.
TEST_F(SequenceTween, CompletingASequenceRunsTheRestOfItsTimeline) {
    GameObject& o = object();
    std::vector<std::string> calls;
    Sequence s = tweens.sequence();
    s.append(tweens.move(o.transform(), Vec3(1, 0, 0), 1.f).onComplete([&] { calls.push_back("move"); }))
        .insertCallback(0.8f, [&] { calls.push_back("late"); })
        .onComplete([&] { calls.push_back("sequence"); });
    run(0.2f);
    s.complete();
    EXPECT_EQ(o.transform().position(), Vec3(1, 0, 0));
    // The move ends at 1.0 s, later than the callback at 0.8 s, yet reports first because
    // completing covers both in one step.
    EXPECT_EQ(calls, (std::vector<std::string>{"move", "late", "sequence"}));
}

TEST_F(SequenceTween, ADestroyedTargetInsideASequenceOnlyStopsThatTween) {
    GameObject& gone = object("gone");
    GameObject& stays = object("stays");
    int ends = 0;
    Sequence s = tweens.sequence();
    // Both callbacks raise the same counter, so a total of 1 shows that just one of them ran.
    s.append(tweens.move(gone.transform(), Vec3(1, 0, 0), 1.f).onComplete([&] { ++ends; }))
        .join(tweens.move(stays.transform(), Vec3(1, 0, 0), 1.f))
        .appendCallback([&] { ++ends; });
    run(0.2f);
    world.destroy(gone);
    world.flushDestroyed();
    run(1.f);
    EXPECT_EQ(stays.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(ends, 1);  // the sequence's own callback; none for the dead object's tween
}

TEST_F(SequenceTween, TweensCannotBeAddedOnceTheSequenceHasStarted) {
    LogCapture capture;
    float v = 0;
    Sequence s = tweens.sequence();
    s.appendInterval(1.f);
    run(0.1f);
    TweenHandle late = tweens.to([&] { return v; }, [p = &v](float x) { *p = x; }, 1.f, 0.5f);
    // The refused tween stays with the runner as an ordinary one, and the 0.6 s below outlast its
    // 0.5 s.
    s.append(late);
    EXPECT_TRUE(capture.contains("A sequence takes no more tweens once it has started"));
    run(0.6f);
    EXPECT_FLOAT_EQ(v, 1);  // it still ran on its own
}

}  // namespace
}  // namespace engine
