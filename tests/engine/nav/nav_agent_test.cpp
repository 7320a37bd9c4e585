/*
 * Walks agents over a small baked room and checks where they end up, how fast they move and what
 * they report on the way. A test places agents, runs a frame so that the mesh and crowd exist,
 * sets destinations, and then runs frames until arrival or a limit. The crowd moves the agents and
 * their transforms follow, so most checks read positions. Tests that compare whole walks build a
 * fresh room for each, and those that change the process-wide crowd settings put them back before
 * going on.
 */
#include "nav_fixture.h"

#include "engine/log/log.h"
#include "engine/nav/nav_run_crowd.h"

#include <recastnavigation/DetourCrowd.h>

namespace engine {
namespace {

constexpr const char* kOffMeshLine = "Navigation agent was off the mesh and was placed on the nearest point";

using NavAgentTest = NavFixture;

TEST_F(NavAgentTest, ThreeAgentsCrossingARoomWalkAroundACarvedPillarAndArrive) {
    pillar({0, 0, 0}, 1.f);
    NavAgent* agents[3] = {&agent("A", {-4, 0, -1}), &agent("B", {-4, 0, 0}), &agent("C", {-4, 0, 1})};
    // The targets mirror the starting rows, so A and C must change sides while all three get round
    // the pillar.
    Vec3 targets[3] = {{4, 0, 1}, {4, 0, 0}, {4, 0, -1}};
    frame();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(agents[i]->setDestination(targets[i]));

    // Begins above any distance possible in this room, so the first frame's value replaces it.
    float closest = 100;
    int frames =
        framesUntil([&] { return arrived(*agents[0]) && arrived(*agents[1]) && arrived(*agents[2]); }, 900,
                    [&] {
                        for (NavAgent* a : agents)
                            closest = std::min(closest, flatDistance(a->transform().position(), {0, 0, 0}));
                    });

    EXPECT_LE(frames, 900) << "three agents should cross 8 units at 3.5 units/s in well under 15 s";
    EXPECT_GE(closest, 1.f) << "an agent's centre entered the pillar";
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(flatDistance(agents[i]->transform().position(), targets[i]), 0.15f) << i;
        EXPECT_NEAR(agents[i]->transform().position().y, 0.f, 0.15f) << "agents stand on the floor";
    }
}

TEST_F(NavAgentTest, AnAgentStartingOffTheMeshIsPlacedOnTheNearestPointAndLogsOnce) {
    LogCapture log;
    NavAgent& a = agent("Lost", {8, 0, 0});
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(a.isOnNavMesh());
    // The floor ends at x = 5 and the mesh is drawn in from the edge by the agent's radius, so the
    // nearest point to x = 8 is at 5 minus that radius.
    EXPECT_NEAR(a.transform().position().x, 5.f - surface->settings.agentRadius, 0.15f);
    EXPECT_NEAR(a.transform().position().z, 0.f, 0.05f);
    // Ten frames have run, so a count of one shows that the placement is not reported again each
    // frame.
    EXPECT_EQ(log.count(kOffMeshLine), 1);

    ASSERT_TRUE(a.setDestination({-3, 0, 2}));
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600) << "the placed agent walks on";
    EXPECT_EQ(log.count(kOffMeshLine), 1);
}

TEST_F(NavAgentTest, AnAgentOnTheMeshIsNotReportedAsPlaced) {
    LogCapture log;
    NavAgent& a = agent("Fine", {1, 0, 1});
    frame();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_EQ(log.count(kOffMeshLine), 0);
}

TEST_F(NavAgentTest, AnUnreachableDestinationEndsAtTheNearestReachablePoint) {
    floor("Island", {8, 0, 0}, {2, 2});  // two units of gap from the floor's edge at x = 5
    NavAgent& a = agent("Walker", {-3, 0, 0});
    frame();
    // The island has a mesh of its own, so the request is accepted; that no path leads there shows
    // later, as a partial path.
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 900), 900);
    EXPECT_TRUE(a.pathPartial());
    EXPECT_NEAR(a.transform().position().x, 5.f - surface->settings.agentRadius, 0.2f);
    EXPECT_NEAR(a.transform().position().z, 0.f, 0.2f);
}

TEST_F(NavAgentTest, ADestinationOffTheMeshIsMovedOntoIt) {
    NavAgent& a = agent("Walker", {0, 0, 0});
    frame();
    ASSERT_TRUE(a.setDestination({2, 0, 30}));
    EXPECT_NEAR(a.destination().z, 5.f - surface->settings.agentRadius, 0.15f);
    EXPECT_NEAR(a.destination().x, 2.f, 0.15f);
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
    // The destination itself was moved to the mesh's edge, and that point can be reached, so the
    // path is complete.
    EXPECT_FALSE(a.pathPartial());
}

TEST_F(NavAgentTest, PathPendingHoldsFromTheRequestUntilTheCrowdPlansIt) {
    NavAgent& a = agent("Walker", {-2, 0, 0});
    EXPECT_FALSE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), 0.f) << "no destination";
    ASSERT_TRUE(a.setDestination({2, 0, 0}));
    EXPECT_TRUE(a.pathPending()) << "no mesh yet: the request waits";
    EXPECT_FALSE(a.hasPath());
    frame();
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    // From x = -2 to x = 2 in a straight line. The frame that plans the path may already take a
    // first step, hence the slack.
    EXPECT_NEAR(a.remainingDistance(), 4.f, 0.2f);
}

TEST_F(NavAgentTest, StoppingDistanceBrakesShortOfTheDestination) {
    NavAgent& a = agent("Walker", {-4, 0, 0});
    a.stoppingDistance = 1.5f;
    frame();
    a.setDestination({4, 0, 0});
    // Runs a fixed ten seconds, so the checks see the agent at rest and not in the middle of
    // braking.
    for (int i = 0; i < 600; ++i) frame();
    float left = flatDistance(a.transform().position(), {4, 0, 0});
    EXPECT_LE(left, 1.5f);
    // The lower bound catches an agent that ignores the stopping distance and walks on to the
    // target.
    EXPECT_GT(left, 0.8f) << "braking starts at the stopping distance";
    EXPECT_LT(glm::length(a.velocity()), 0.05f);
    EXPECT_TRUE(a.hasPath());
}

TEST(NavAgentStepTest, LongFramesWalkAsManyShortOnesDo) {
    // Round the end of a wall across the room to a stop, in frames of 1/60 s and of half a
    // second: where the walk ends and when the frames see it arrive.
    struct Walk {
        Vec3 end{0, 0, 0};
        // Negative until the arrival is first seen.
        double arrivedAt = -1;
    };
    auto walk = [](float frameSeconds, float stoppingDistance) {
        // Each walk has its own room and world, so the two frame lengths start from the same
        // state.
        NavRoom f;
        NavObstacle& wall = f.room->createChild("Wall").addComponent<NavObstacle>();
        wall.shape = NavObstacle::Shape::Box;
        wall.center = {0, 0.5f, 0};
        wall.size = {6, 1, 0.4f};
        wall.transform().setPosition({-2, 0, 0});  // x from -5 to 1: the way round passes x = 1.5
        NavAgent& a = f.agent("Walker", {-4, 0, -3});
        a.stoppingDistance = stoppingDistance;
        f.frame();
        a.setDestination({-4, 0, 3});
        Walk w;
        // Counts world time, not frames, so walks with short and long frames both cover twelve
        // seconds.
        while (f.world.time().time < 12.0) {
            f.frame(frameSeconds);
            // Keeps the first arrival. A distance read while the path is still pending is not
            // taken for one.
            if (w.arrivedAt < 0 && !a.pathPending() && a.remainingDistance() < stoppingDistance + 0.1f)
                w.arrivedAt = f.world.time().time;
        }
        w.end = a.transform().position();
        EXPECT_FALSE(a.pathPartial());
        return w;
    };
    for (float stopping : {0.f, 1.f}) {
        SCOPED_TRACE(stopping);
        Walk fine = walk(1.f / 60.f, stopping);
        Walk coarse = walk(0.5f, stopping);
        // A walk that did not arrive would leave -1 here and make the time checks below
        // meaningless.
        ASSERT_GT(fine.arrivedAt, 0.0);
        EXPECT_LT(NavFixture::flatDistance(coarse.end, fine.end), 0.1f) << "a third of the agent's radius";
        EXPECT_GE(coarse.arrivedAt, fine.arrivedAt - 0.05);
        // Arrival is noticed at the end of a frame, so half-second frames may see it up to one
        // frame late.
        EXPECT_LE(coarse.arrivedAt, fine.arrivedAt + 0.5) << "seen at the end of the frame it arrived in";
    }
}

TEST(NavAgentStepTest, TheCrowdsLongestStepSetsHowALongFrameIsWalked) {
    // A walk across the room for two seconds: where it has got to, with frames of `frame`
    // walked in crowd steps of at most `maxStep`.
    auto walk = [](float frame, float maxStep) {
        NavRoom f;
        // Zero sets no longest step, so the whole frame is walked at once.
        f.surface->crowd.maxStep = maxStep;
        NavAgent& a = f.agent("Walker", {-4, 0, -4});
        f.frame();
        a.setDestination({4, 0, 4});
        // The small margin keeps rounding from adding a frame: 0.5 s gives four frames and 0.1 s
        // gives twenty.
        for (int i = 0; i * frame < 2.f - 1e-4f; ++i) f.frame(frame);
        return a.transform().position();
    };
    for (float step : {0.1f, 0.05f}) {
        SCOPED_TRACE(step);
        // A frame of 0.5 s with a longest step of 0.1 s is cut into five, so four such frames
        // match twenty frames of one step each.
        EXPECT_LT(NavFixture::flatDistance(walk(0.5f, step), walk(step, 0)), 1e-4f)
            << "half-second frames walk as frames of one step each";
    }
    EXPECT_GT(NavFixture::flatDistance(walk(0.5f, 0), walk(0.5f, 0.1f)), 0.05f)
        << "without a longest step a frame is one step";

    // A simulation's crowd step replaces every surface's own until it is taken back.
    setNavRunCrowd({.step = 0.1f});
    // The surface asks for steps of 1/30 s, but the setting for the run is in force and 0.1 s is
    // used.
    const Vec3 runStep = walk(0.5f, 1.f / 30.f);
    // The setting is shared by all rooms, so it must be cleared before the walks below, which rely
    // on their surface's own step.
    setNavRunCrowd({});
    EXPECT_LT(NavFixture::flatDistance(runStep, walk(0.5f, 0.1f)), 1e-4f);
    EXPECT_GT(NavFixture::flatDistance(runStep, walk(0.5f, 1.f / 30.f)), 1e-3f) << "each surface's own again";
}

// A simulation's query range and avoidance sampling replace the game's for the agents that
// join and the crowds made while it is set, and the game's come back when it is taken back.
TEST(NavAgentRunCrowdTest, ASimulationsQueryRangeAndAvoidanceReplaceTheGamesUntilTakenBack) {
    struct Seen {
        float queryRange;
        int avoidanceDepth;
    };
    // Builds a new room on each call, because the settings are picked up when a crowd is made and
    // an agent joins it.
    auto join = [] {
        NavRoom f;
        NavAgent& a = f.agent("Walker", {-2, 0, 0});
        f.frame();
        a.setDestination({2, 0, 0});
        f.frame();
        dtCrowd& crowd = *f.surface->navWorld()->crowd();
        // Dividing by the radius turns the range back into a number of radii, the unit the setting
        // is given in. Agent 0 is the room's sole agent.
        return Seen{crowd.getAgent(0)->params.collisionQueryRange / a.radius,
                    crowd.getObstacleAvoidanceParams(0)->adaptiveDepth};
    };
    const Seen game = join();
    EXPECT_NEAR(game.queryRange, kNavQueryRadii, 1e-4f);
    EXPECT_EQ(game.avoidanceDepth, kNavAvoidanceDepth);

    setNavRunCrowd({.queryRadii = 6, .avoidanceDepth = 1});
    const Seen run = join();
    // Taken back before the checks, so a failing one cannot leave the setting behind for other
    // tests.
    setNavRunCrowd({});
    EXPECT_NEAR(run.queryRange, 6.f, 1e-4f);
    EXPECT_EQ(run.avoidanceDepth, 1);

    const Seen again = join();
    EXPECT_NEAR(again.queryRange, kNavQueryRadii, 1e-4f) << "the game's own again";
    EXPECT_EQ(again.avoidanceDepth, kNavAvoidanceDepth);
}

TEST_F(NavAgentTest, AStoppedAgentHoldsStillAndWalksOnWhenReleased) {
    NavAgent& a = agent("Walker", {-4, 0, 0});
    frame();
    a.setDestination({4, 0, 0});
    for (int i = 0; i < 30; ++i) frame();
    a.isStopped = true;
    // One second to brake and settle; the position is sampled after that, so the check measures
    // drift and not braking.
    for (int i = 0; i < 60; ++i) frame();
    Vec3 held = a.transform().position();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_LT(flatDistance(a.transform().position(), held), 0.01f);
    a.isStopped = false;
    // No destination is set again: the stopped agent has kept its own.
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
}

TEST_F(NavAgentTest, SpeedAndAccelerationLimitTheWalk) {
    NavAgent& a = agent("Walker", {-4, 0, 0});
    a.speed = 1.f;
    // High enough to reach full speed in about a hundredth of a second, so the distance walked
    // depends on the speed limit alone.
    a.acceleration = 100.f;
    frame();
    a.setDestination({4, 0, 0});
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        fastest = std::max(fastest, glm::length(a.velocity()));
    }
    EXPECT_NEAR(fastest, 1.f, 0.05f);
    EXPECT_NEAR(a.transform().position().x, -3.f, 0.15f) << "one second at one unit per second";
}

TEST_F(NavAgentTest, AnAgentTurnsTowardItsWalkAtMostAngularSpeed) {
    NavAgent& a = agent("Walker", {-4, 0, 0});
    a.angularSpeed = 90.f;
    frame();
    a.setDestination({4, 0, 0});  // along +x: a heading of 90 degrees
    float previous = a.transform().eulerAngles().y;
    float largestStep = 0;
    // At 90 degrees a second a quarter turn takes 60 frames; the other 30 let the heading settle.
    for (int i = 0; i < 90; ++i) {
        frame();
        float yaw = a.transform().eulerAngles().y;
        // deltaAngle takes the short way round, so a step from 359 to 1 degree counts as 2 and not
        // 358.
        largestStep = std::max(largestStep, std::abs(deltaAngle(previous, yaw)));
        previous = yaw;
    }
    // 90 degrees a second over 60 frames is 1.5 degrees a frame.
    EXPECT_LE(largestStep, 90.f / 60.f + 0.01f);
    EXPECT_NEAR(previous, 90.f, 1.f);
}

TEST_F(NavAgentTest, WarpMovesToTheMeshAndDropsThePath) {
    NavAgent& a = agent("Walker", {-4, 0, 0});
    frame();
    a.setDestination({4, 0, 0});
    frame();
    EXPECT_TRUE(a.warp({2, 0, 3}));
    EXPECT_LT(flatDistance(a.transform().position(), {2, 0, 3}), 0.01f);
    EXPECT_FALSE(a.hasDestination());
    // Half a second more shows that the old path does not pull the agent away again.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_LT(flatDistance(a.transform().position(), {2, 0, 3}), 0.01f);
}

TEST_F(NavAgentTest, ADisabledAgentLeavesTheCrowdAndStartsFromWhereItWasPut) {
    NavAgent& a = agent("Walker", {-4, 0, 0});
    frame();
    a.setEnabled(false);
    EXPECT_FALSE(a.isOnNavMesh());
    // A disabled agent refuses the request, so the walk below can come from nothing but the later
    // call.
    EXPECT_FALSE(a.setDestination({4, 0, 0}));
    a.transform().setPosition({0, 0, 3});
    frame();
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 3}), 1e-4f)
        << "a disabled agent does not move its object";
    a.setEnabled(true);
    // Accepted straight after enabling, with no frame in between.
    ASSERT_TRUE(a.setDestination({0, 0, -3}));
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, -3}), 0.15f);
}

TEST_F(NavAgentTest, AnAgentMovedByOtherCodeWalksOnFromThere) {
    NavAgent& a = agent("Walker", {-4, 0, 0});
    frame();
    a.setDestination({4, 0, 0});
    for (int i = 0; i < 10; ++i) frame();
    a.transform().setPosition({0, 0, 4});
    frame();
    // The agent already walks during this frame, so it may be slightly off the point it was put
    // on. Unlike a warp, moving the transform keeps the destination.
    EXPECT_LT(flatDistance(a.transform().position(), {0, 0, 4}), 0.2f);
    EXPECT_LE(framesUntil([&] { return arrived(a); }, 600), 600);
    EXPECT_LT(flatDistance(a.transform().position(), {4, 0, 0}), 0.15f);
}

TEST_F(NavAgentTest, TheCrowdGrowsWhenMoreAgentsJoinThanItHeld) {
    // Six agents join a crowd with room for two, so it has to be enlarged while agents are being
    // added.
    surface->maxAgents = 2;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 6; ++i) agents.push_back(&agent("A", {float(i) - 3, 0, -3}));
    frame();
    for (NavAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
    // Each target lies six units straight ahead, so the paths run side by side and crossing
    // traffic does not slow the arrival.
    for (NavAgent* a : agents) a->setDestination(a->transform().position() + Vec3(0, 0, 6));
    EXPECT_LE(framesUntil(
                  [&] {
                      for (NavAgent* a : agents)
                          if (!arrived(*a)) return false;
                      return true;
                  },
                  900),
              900);
}

TEST_F(NavAgentTest, ADestroyedAgentLeavesTheCrowd) {
    NavAgent& a = agent("Gone", {0, 0, 0});
    NavAgent& b = agent("Stays", {-3, 0, 0});
    frame();
    a.setDestination({3, 0, 0});
    world.destroy(a.gameObject());
    // The agent is deleted with a walk under way, and this frame must take it out of the crowd;
    // its reference is not used from here on.
    frame();
    EXPECT_EQ(surface->agentCount(), 1);
    b.setDestination({3, 0, 0});
    EXPECT_LE(framesUntil([&] { return arrived(b); }, 600), 600);
}

TEST_F(NavAgentTest, AClonedAgentJoinsTheCrowdWithoutTheOriginalsPath) {
    NavAgent& a = agent("Worker", {-4, 0, 0});
    a.speed = 2.f;
    frame();
    a.setDestination({4, 0, 0});
    // Copied while the original is walking, so a path or destination that came along would show in
    // the checks below.
    GameObject& copy = world.instantiate(a.gameObject(), room);
    NavAgent* clone = copy.getComponent<NavAgent>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->speed, 2.f);
    EXPECT_FALSE(clone->hasDestination());
    frame();
    EXPECT_TRUE(clone->isOnNavMesh());
    EXPECT_EQ(surface->agentCount(), 2);
}

}  // namespace
}  // namespace engine
