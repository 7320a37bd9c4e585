/*
 * Drives the controller against a fake animator that counts its writes, so a repeated call is
 * caught even when the final state is the same.
 */
#include "ai_fixture.h"
#include "game/ai/ai_sleep_controller.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;

namespace {

TEST(SleepController, SleepAndWakeUpEachActOnlyOnAChangeOfState) {
    AiRoom r;
    engine::GameObject& worker = r.room.createChild("Worker");
    engine::GameObject& effect = worker.createChild("Zzz");
    effect.setActive(false);
    auto& sleep = worker.addComponent<AI_SleepController>();
    sleep._sleepParticle = &effect;
    AnimState anim;
    sleep.setAnimator(std::make_unique<FakeAnim>(anim));

    sleep.WakeUp();
    EXPECT_EQ(anim.sets, 0) << "an awake worker is not woken";
    // Only the first call may write: the count is 1 after both and reaches 2 only with the wake-up
    // below.
    sleep.Sleep();
    sleep.Sleep();
    EXPECT_TRUE(sleep.IsSleeping());
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_EQ(anim.bools["IsSleeping"], true);
    EXPECT_EQ(anim.sets, 1);
    sleep.WakeUp();
    EXPECT_FALSE(sleep.IsSleeping());
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_EQ(anim.bools["IsSleeping"], false);
    EXPECT_EQ(anim.sets, 2);
}

}  // namespace
