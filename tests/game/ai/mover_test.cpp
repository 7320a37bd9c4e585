/*
 * Checks a mover's walks frame by frame: when a walk arrives, when it counts as held up and how it
 * steps aside. The fake agent never moves, so the tests play the part of the navigation by setting
 * remainingDistance and pathPending between calls to frame(), then read the arrival count and the
 * state of agent and animator. Times are counted in frames of 1/60 second, and the bounds leave a
 * frame or two for rounding.
 */
#include "ai_fixture.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

struct MoverRig {
    explicit MoverRig(AiRoom& r) {
        engine::GameObject& o = r.room.createChild("Walker");
        o.transform().setPosition({0, 0, 0});
        mover = &o.addComponent<AI_Mover>();
        mover->setAgent(std::make_unique<FakeWalker>(walker));
        mover->setAnimator(std::make_unique<FakeAnim>(anim));
    }
    AI_Mover* mover = nullptr;
    WalkerState walker;
    AnimState anim;
    int arrivals = 0;
    // The callback keeps a pointer to the rig, so the rig must stay where it is while a walk is
    // open.
    std::function<void()> countArrival() {
        return [this] { ++arrivals; };
    }
};

TEST(Mover, AWalkWithinTheStoppingDistanceArrivesInsideWalkToPos) {
    struct Case {
        float stoppingDistance;
        Vec3 target;
        bool arrivesAtOnce;
    };
    const Case cases[] = {
        {0.5f, {0.3f, 0, 0.3f}, true},
        {2.0f, {2.0f, 0, 0}, true},  // exactly the stopping distance
        {0.5f, {0.6f, 0, 0}, false},
        {0.0f, {0, 0, 0}, true},  // already standing on the point
    };
    for (const Case& c : cases) {
        AiRoom r;
        MoverRig rig(r);
        // Arrival at once is judged by the distance from worker to target, as the fake's
        // remainingDistance is still 100. The point (0.3, 0, 0.3) is about 0.42 away, inside 0.5,
        // while 0.6 is not.
        rig.walker.stoppingDistance = c.stoppingDistance;
        // Starts as true, so the check for an arrival fails unless the callback runs and finds the
        // worker stopped.
        bool walkingSeenByCallback = true;
        rig.mover->WalkToPos(c.target, [&] {
            ++rig.arrivals;
            walkingSeenByCallback = rig.mover->IsWalking();
        });
        EXPECT_EQ(rig.arrivals, c.arrivesAtOnce ? 1 : 0) << "target x " << c.target.x;
        EXPECT_EQ(rig.mover->IsWalking(), !c.arrivesAtOnce);
        EXPECT_EQ(rig.walker.enabled, !c.arrivesAtOnce);
        EXPECT_EQ(rig.anim.bools["Walking"], !c.arrivesAtOnce);
        if (c.arrivesAtOnce) {
            EXPECT_FALSE(walkingSeenByCallback) << "the worker stops before the callback runs";
        }
    }
}

TEST(Mover, ArrivalComesInTheFirstFrameWithAPathAndUnderATenthToGo) {
    AiRoom r;
    MoverRig rig(r);
    rig.mover->WalkToPos({10, 0, 0}, rig.countArrival());
    EXPECT_TRUE(rig.walker.enabled);
    EXPECT_EQ(rig.walker.destination, Vec3(10, 0, 0));
    r.frame();
    rig.walker.remainingDistance = 0.05f;
    // The distance is already under 0.1, so only the pending path can hold the arrival back.
    rig.walker.pathPending = true;
    r.frame();
    EXPECT_EQ(rig.arrivals, 0) << "a pending path has no meaningful remaining distance";
    rig.walker.pathPending = false;
    // Exactly 0.1 is not yet an arrival; the limit is strict.
    rig.walker.remainingDistance = 0.1f;
    r.frame();
    EXPECT_EQ(rig.arrivals, 0);
    rig.walker.remainingDistance = 0.09f;
    r.frame();
    EXPECT_EQ(rig.arrivals, 1);
    EXPECT_FALSE(rig.mover->IsWalking());
    r.frame();
    EXPECT_EQ(rig.arrivals, 1);
}

// Two agents pushing each other off points closer than their radii: each stops short of its
// point and comes no closer. Within two radii plus the arrival distance that counts as there.
TEST(Mover, AWalkHeldOffItsPointByAnotherAgentArrivesAfterASecondWithoutProgress) {
    struct Case {
        float heldAt;  // remaining distance where the agent stops getting closer
        bool arrives;
    };
    const Case cases[] = {
        {0.3f, true},
        {0.79f, true},   // just inside 2 x 0.35 + 0.1
        {0.81f, false},  // farther off is a walk that is stuck, not one that is there
        {3.0f, false},
    };
    for (const Case& c : cases) {
        AiRoom r;
        MoverRig rig(r);
        rig.mover->WalkToPos({10, 0, 0}, rig.countArrival());
        rig.walker.remainingDistance = c.heldAt;
        r.frame();
        // Just under a second of game time without progress.
        for (int i = 0; i < 58; ++i) r.frame();
        // 59 frames have run, about 0.98 s; three more make 62, about 1.03 s.
        EXPECT_EQ(rig.arrivals, 0) << c.heldAt;
        for (int i = 0; i < 3; ++i) r.frame();
        EXPECT_EQ(rig.arrivals, c.arrives ? 1 : 0) << c.heldAt;
        EXPECT_EQ(rig.mover->IsWalking(), !c.arrives) << c.heldAt;
        EXPECT_EQ(rig.mover->WalkSeconds() > 1.0, !c.arrives) << c.heldAt;
    }
}

TEST(Mover, AnAgentStillComingCloserIsNotTakenForBlocked) {
    AiRoom r;
    MoverRig rig(r);
    rig.mover->WalkToPos({10, 0, 0}, rig.countArrival());
    // Slowed down by a crowd but still gaining 0.025 a second on its point.
    rig.walker.remainingDistance = 0.75f;
    // Each frame gains about 0.0004, and 600 frames take the distance from 0.75 to 0.5. All of
    // that lies inside the 0.8 where a stall counts as arrival, so only the slow progress keeps
    // the walk open.
    for (int i = 0; i < 600 && rig.walker.remainingDistance > 0.5f; ++i) {
        r.frame();
        rig.walker.remainingDistance -= 0.025f / 60.f;
    }
    EXPECT_EQ(rig.arrivals, 0);
    EXPECT_TRUE(rig.mover->IsWalking());
}

TEST(Mover, AWalkStalledFartherOffStepsAsideForASecondThenWalksOn) {
    AiRoom r;
    MoverRig rig(r);
    rig.mover->WalkToPos({10, 0, 0}, rig.countArrival());
    rig.walker.remainingDistance = 3.f;
    int frames = 0;
    // The agent is switched off when the walk steps aside. That takes 2 seconds, and the cap of
    // 300 frames ends the loop if it does not happen.
    while (rig.walker.enabled && frames < 60 * 5) {
        r.frame();
        ++frames;
    }
    EXPECT_GE(frames, 2 * 60);
    EXPECT_LE(frames, 2 * 60 + 1);
    EXPECT_TRUE(rig.mover->IsYielding());
    EXPECT_TRUE(rig.mover->IsWalking()) << "the walk goes on";
    EXPECT_FALSE(rig.anim.bools["Walking"]) << "the worker stands while it yields";
    // Taken while the worker yields. The destination is the same point as before, so only the
    // count shows that the walk was sent again, and just once.
    const int sent = rig.walker.destinations;
    for (int i = 0; i < 62 && !rig.walker.enabled; ++i) r.frame();
    EXPECT_TRUE(rig.walker.enabled);
    EXPECT_EQ(rig.walker.destinations, sent + 1) << "the walk is sent again";
    EXPECT_EQ(rig.walker.destination, Vec3(10, 0, 0));
    EXPECT_TRUE(rig.anim.bools["Walking"]);
    EXPECT_FALSE(rig.mover->IsYielding());
    rig.walker.remainingDistance = 0;
    r.frame();
    EXPECT_EQ(rig.arrivals, 1);
}

// Two walks stalled at the same moment: close together they hold each other up, and only the
// first to stand aside does; the other walks on through the room it made. Far apart they are
// stuck on different things and each stands aside.
TEST(Mover, OfTwoStalledWalksCloseTogetherOnlyOneStandsAside) {
    struct Case {
        float apart;
        bool bothStandAside;
    };
    const Case cases[] = {{0.7f, false}, {AI_Mover::kStandAsideReach - 0.05f, false}, {3.f, true}};
    for (const Case& c : cases) {
        AiRoom r;
        MoverRig first(r), second(r);
        second.mover->transform().setPosition({c.apart, 0, 0});
        first.mover->WalkToPos({10, 0, 0}, first.countArrival());
        second.mover->WalkToPos({-10, 0, 0}, second.countArrival());
        // Held at 3 for good, so neither walk arrives or gains, and each stalls again after a turn
        // aside. Ten seconds give room for several rounds of 2 seconds stalled and 1 aside.
        first.walker.remainingDistance = second.walker.remainingDistance = 3.f;
        int bothAside = 0, firstAside = 0, secondAside = 0;
        for (int i = 0; i < 60 * 10; ++i) {
            r.frame();
            firstAside += first.mover->IsYielding();
            secondAside += second.mover->IsYielding();
            bothAside += first.mover->IsYielding() && second.mover->IsYielding();
        }
        EXPECT_GT(firstAside, 0) << c.apart;
        EXPECT_GT(secondAside, 0) << c.apart << ": still held up once the other is back, it stands aside in turn";
        EXPECT_EQ(bothAside > 0, c.bothStandAside) << c.apart;
    }
}

TEST(Mover, ANewWalkReplacesTheCallbackAndAStoppedWalkNeverArrives) {
    AiRoom r;
    MoverRig rig(r);
    int first = 0;
    rig.mover->WalkToPos({10, 0, 0}, [&] { ++first; });
    rig.mover->WalkToPos({20, 0, 0}, rig.countArrival());
    rig.walker.remainingDistance = 0;
    r.frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(rig.arrivals, 1);

    rig.walker.remainingDistance = 100;
    rig.mover->WalkToPos({30, 0, 0}, rig.countArrival());
    rig.mover->StopWalking();
    // Would complete the walk if it were still open.
    rig.walker.remainingDistance = 0;
    r.frame();
    EXPECT_EQ(rig.arrivals, 1);
    EXPECT_FALSE(rig.walker.enabled);
    EXPECT_EQ(rig.anim.bools["Walking"], false);
}

TEST(Mover, AnArrivalCallbackMayStartTheNextWalk) {
    AiRoom r;
    MoverRig rig(r);
    int legs = 0;
    std::function<void()> next = [&] {
        // Starts a walk from inside the arrival of the last one, so the mover must have closed the
        // old walk before it calls back. Arrivals 1 and 2 send it to 5 and 10; the third starts
        // nothing.
        if (++legs < 3) rig.mover->WalkToPos({float(legs) * 5, 0, 0}, next);
    };
    rig.mover->WalkToPos({1, 0, 0}, next);
    for (int i = 0; i < 3; ++i) {
        rig.walker.remainingDistance = 0;
        r.frame();
    }
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(rig.walker.destination, Vec3(10, 0, 0));
    EXPECT_FALSE(rig.mover->IsWalking());
}

TEST(Mover, WithoutAnAgentAWalkIsLoggedAndSkipped) {
    AiRoom r;
    auto& mover = r.room.createChild("Bare").addComponent<AI_Mover>();
    engine::LogCapture log;
    int arrivals = 0;
    // No agent means no walk and no callback, so a caller that waits for the arrival does not get
    // one.
    mover.WalkToPos({0, 0, 0}, [&] { ++arrivals; });
    EXPECT_TRUE(log.contains("AI_Mover has no navigation agent"));
    EXPECT_FALSE(mover.IsWalking());
    EXPECT_EQ(arrivals, 0);
}

}  // namespace
