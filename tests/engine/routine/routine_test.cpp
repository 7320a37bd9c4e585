/*
 * These tests start coroutines on a component and step the world by hand to see when each wait
 * resumes. A routine runs at once up to its first wait, and later steps happen in the world's
 * routine and end-of-frame phases. The frame() helper runs the phases in their order with a fixed
 * time step, so the expected counts can be worked out exactly.
 */
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The clock moves first so that the waits see the new time. Destroyed objects are flushed last,
// which is why a routine still gets a step in the frame its owner is destroyed.
void frame(World& w, float dt = 0.1f) {
    w.time().beginFrame(dt);
    w.runFirstFrames();
    w.runUpdates();
    w.runRoutines();
    w.runAfterUpdates();
    w.runEndOfFrame();
    w.flushDestroyed();
}

// An empty component, since routines need an owner to start and stop them.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        world.createScene("s");
        host = &world.createObject("host").addComponent<Host>();
    }
    World world;
    Host* host;
};

// The coroutine keeps a reference, so the counter must live at least as long as the routine can be
// resumed.
Routine countFrames(int& counter) {
    while (true) {
        ++counter;
        co_await nextFrame();
    }
}

TEST_F(RoutineTest, ARoutineRunsAtOnceThenOncePerFrame) {
    int n = 0;
    host->startRoutine(countFrames(n));
    EXPECT_EQ(n, 1);
    frame(world);
    frame(world);
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerDisabledOrDestroyed) {
    int n = 0;
    host->startRoutine(countFrames(n));
    host->setEnabled(false);
    frame(world);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(world.routines().count(), 0);

    // Enabling the host again does not bring the stopped routine back; a new one has to be
    // started, which takes n to 2.
    host->setEnabled(true);
    host->startRoutine(countFrames(n));
    world.destroy(host->gameObject());
    frame(world);
    frame(world);
    EXPECT_EQ(n, 3) << "one more step in the frame the destroy was asked, then none";
    EXPECT_EQ(world.routines().count(), 0);
}

Routine waitScaled(std::vector<double>& at, World& w) {
    co_await seconds(1.f);
    at.push_back(w.time().realTime);
}
Routine waitReal(std::vector<double>& at, World& w) {
    co_await realSeconds(1.f);
    at.push_back(w.time().realTime);
}

TEST_F(RoutineTest, ScaledSecondsStretchUnderATimeScaleAndRealSecondsDoNot) {
    world.time().timeScale = 0.5f;
    std::vector<double> scaled, real;
    host->startRoutine(waitScaled(scaled, world));
    host->startRoutine(waitReal(real, world));
    // At half scale a 0.1 s frame adds 0.05 s of scaled time. The real wait ends after about 10
    // frames and the scaled one after about 20, at real time 2.0. The tolerance is a little over
    // one frame, because a rounded sum can fall just short and cost one more.
    for (int i = 0; i < 30; ++i) frame(world, 0.1f);
    ASSERT_EQ(scaled.size(), 1u);
    ASSERT_EQ(real.size(), 1u);
    EXPECT_NEAR(real[0], 1.0, 0.11);
    EXPECT_NEAR(scaled[0], 2.0, 0.11);
}

TEST_F(RoutineTest, RealSecondsRunUnderATimeScaleOfZero) {
    world.time().timeScale = 0;
    std::vector<double> real;
    host->startRoutine(waitReal(real, world));
    // Twelve frames are 1.2 s of real time, enough for the one-second wait although scaled time
    // stands still.
    for (int i = 0; i < 12; ++i) frame(world, 0.1f);
    EXPECT_EQ(real.size(), 1u);
}

Routine child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await nextFrame();
    co_await nextFrame();
    log.push_back("child end");
}
Routine parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await child(log);
    log.push_back("parent end");
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItHasFinished) {
    std::vector<std::string> log;
    host->startRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // The child needs two frames for its two waits. The third leaves room for the parent to
    // resume, so the test fixes the order of the lines and not the exact frame.
    frame(world);
    frame(world);
    frame(world);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

Routine untilFlag(bool& flag, int& done) {
    // The lambda captures the flag by reference, so it sees the change the test makes between two
    // frames.
    co_await until([&] { return flag; });
    ++done;
}
Routine endOfFrameMark(std::vector<std::string>& log) {
    co_await endOfFrame();
    log.push_back("end of frame");
}

TEST_F(RoutineTest, UntilAndEndOfFrameWaitsResumeAtTheirPhases) {
    bool flag = false;
    int done = 0;
    host->startRoutine(untilFlag(flag, done));
    frame(world);
    EXPECT_EQ(done, 0);
    flag = true;
    frame(world);
    EXPECT_EQ(done, 1);

    std::vector<std::string> log;
    host->startRoutine(endOfFrameMark(log));
    // The phases are called one by one here, because frame() would run both and hide which of them
    // resumed the routine.
    world.runRoutines();
    EXPECT_TRUE(log.empty());
    world.runEndOfFrame();
    EXPECT_EQ(log.size(), 1u);
}

Routine stopsItsOwner(Host& h, int& after) {
    h.stopAllRoutines();
    ++after;  // a routine that stopped itself still finishes its current step
    co_await nextFrame();
    ++after;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    int after = 0;
    host->startRoutine(stopsItsOwner(*host, after));
    frame(world);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.routines().count(), 0);
}

TEST_F(RoutineTest, StoppingOneRoutineByHandleLeavesTheOthers) {
    int a = 0, b = 0;
    RoutineHandle ha = host->startRoutine(countFrames(a));
    host->startRoutine(countFrames(b));
    host->stopRoutine(ha);
    frame(world);
    // Both routines took their first step on starting. After the frame the stopped one is still at
    // 1 and the other has reached 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(host->isRoutineRunning(ha));
}

}  // namespace
}  // namespace engine
