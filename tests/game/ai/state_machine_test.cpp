/*
 * Checks how a worker's state machine picks, starts and updates its one current state, and how a
 * job state takes a task and sends the worker to it. Tests run frames by hand. A task added before
 * a frame is listed at that frame's rebuild and taken in the next, so a test that needs a taken
 * task runs two frames first. Walking is faked too: a test brings about an arrival by setting
 * remainingDistance on the walker.
 */
#include "ai_fixture.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

class StateMachine : public ::testing::Test {
protected:
    AiRoom r;
};

// A state no test worker carries.
class MissingState : public RestState {};

TEST_F(StateMachine, TheStartStateIsCurrentFromCreationWithoutAStart) {
    Worker& w = r.addWorker({0, 0, 0});
    EXPECT_EQ(w.machine->CurState(), w.harvest);
    EXPECT_EQ(w.harvest->starts, 0);
}

TEST_F(StateMachine, SwitchingStartsTheStateThenRaisesTheChangeAndOnlyTheCurrentStateUpdates) {
    Worker& w = r.addWorker({0, 0, 0});
    std::vector<AI_State*> changes;
    int startsSeenByEvent = -1;
    // The handler notes the start count at the moment of the event: -1 afterwards would mean that
    // it never ran, 0 that it ran before the state had started.
    w.machine->onStateChange.add(w.machine, [&](AI_State& s) {
        changes.push_back(&s);
        startsSeenByEvent = w.rest->starts;
    });
    w.machine->SwitchState<RestState>();
    EXPECT_EQ(w.machine->CurState(), w.rest);
    EXPECT_EQ(changes, std::vector<AI_State*>{w.rest});
    EXPECT_EQ(startsSeenByEvent, 1) << "the state starts before the change is announced";

    w.machine->SwitchState(*w.rest);
    EXPECT_EQ(w.rest->starts, 1) << "switching to the current state does nothing";
    EXPECT_EQ(changes.size(), 1u);

    r.frame();
    r.frame();
    EXPECT_EQ(w.rest->updates, 2);
    EXPECT_EQ(w.walker->destinations, 0) << "the harvest state is not current and asks for nothing";
}

TEST_F(StateMachine, AMissingStateLogsItsTypeAndLeavesTheWorkerStill) {
    Worker& w = r.addWorker({0, 0, 0});
    engine::LogCapture log;
    w.machine->SwitchState<MissingState>();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "AI_State of type MissingState not found");
    EXPECT_EQ(log.lines()[0].context, "Worker1");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(w.machine->CurState(), nullptr);
    // With a task on offer, zero destinations show that no state is running, not merely that there
    // was nothing to do.
    r.addTask({1, 0, 0});
    r.frame();
    r.frame();
    EXPECT_EQ(w.walker->destinations, 0);
}

TEST_F(StateMachine, AnAuthoredStateListIsSearchedInItsOwnOrder) {
    Worker& w = r.addWorker({0, 0, 0});
    // This component joins the worker after w.rest, so finding it first shows that the list's
    // order decides, not the order of adding.
    auto& secondRest = w.object->addComponent<RestState>();
    w.machine->_ai_States = {w.harvest, &secondRest, w.rest};
    EXPECT_EQ(w.machine->GetState<RestState>(), &secondRest);
}

TEST_F(StateMachine, TwoIdleWorkersAtEqualDistanceTakeDifferentTasksInOneFrame) {
    // Both tasks lie 3 units from both workers, so distance cannot settle it: the first worker
    // takes the task added first, which is then busy, and the second gets the other.
    PullTask& left = r.addTask({-3, 0, 0});
    PullTask& right = r.addTask({3, 0, 0});
    Worker& a = r.addWorker({0, 0, 0});
    Worker& b = r.addWorker({0, 0, 0});
    r.frame();  // the first rebuild
    r.frame();
    EXPECT_EQ(a.harvest->target(), &left);
    EXPECT_EQ(b.harvest->target(), &right);
    EXPECT_TRUE(left.isBusy);
    EXPECT_TRUE(right.isBusy);
    EXPECT_EQ(a.walker->destination, Vec3(-3, 0, 0));
    EXPECT_EQ(b.walker->destination, Vec3(3, 0, 0));
    EXPECT_TRUE(a.mover->IsWalking());
    EXPECT_EQ(a.anim->bools["Walking"], true);
}

TEST_F(StateMachine, AWalkingJobWalksToTheStandPointAndArrivesOnce) {
    PullTask& task = r.addTask({5, 0, 0});
    engine::GameObject& standPoint = r.room.createChild("StandPoint");
    // Set apart from the task's own position (5, 0, 0), so a destination of (4, 0, 1) can only
    // have come from _taskPos.
    standPoint.transform().setPosition({4, 0, 1});
    task._taskPos = &standPoint;
    Worker& w = r.addWorker({0, 0, 0});
    r.frame();
    r.frame();
    EXPECT_EQ(w.walker->destination, Vec3(4, 0, 1));
    // 0.05 is near enough to count as arrived. The distance stays there for a second frame, which
    // must not report the arrival again.
    w.walker->remainingDistance = 0.05f;
    r.frame();
    r.frame();
    EXPECT_EQ(w.harvest->arrivals, 1);
    EXPECT_EQ(w.walker->destinations, 1) << "a job with a task asks for no other";
}

TEST_F(StateMachine, AnIdleJobStopsTheWorkerAndAsksAgainEachFrame) {
    Worker& w = r.addWorker({0, 0, 0}, ProductId::Candy);
    r.addTask({1, 0, 0}, ProductId::Fruit);
    // Started by hand so that the idle job has a walk to stop; the Fruit task on offer does not
    // suit this Candy worker.
    w.mover->WalkToPos({9, 0, 9}, [] {});
    r.frame();
    EXPECT_FALSE(w.mover->IsWalking());
    EXPECT_FALSE(w.walker->enabled);
    PullTask& candy = r.addTask({2, 0, 0}, ProductId::Candy);
    r.frame();  // listed at this frame's rebuild
    r.frame();
    EXPECT_EQ(w.harvest->target(), &candy);
}

TEST_F(StateMachine, SwitchingFromAJobReleasesItsTaskUnlessToldNotTo) {
    PullTask& task = r.addTask({1, 0, 0});
    Worker& w = r.addWorker({0, 0, 0});
    r.frame();
    r.frame();
    ASSERT_TRUE(task.isBusy);

    // With false the job keeps its claim although another state is now current: the task stays
    // busy and stays the target.
    w.harvest->SwitchState<RestState>(false);
    EXPECT_EQ(w.machine->CurState(), w.rest);
    EXPECT_TRUE(task.isBusy);
    EXPECT_EQ(w.harvest->target(), &task);

    // The rest state is current here, so this is a real change back to harvest, and true gives up
    // the task that was kept above.
    w.harvest->SwitchState(*w.harvest, true);
    EXPECT_FALSE(task.isBusy);
    EXPECT_EQ(w.harvest->target(), nullptr);
    EXPECT_EQ(w.machine->CurState(), w.harvest);
    r.frame();
    r.frame();
    EXPECT_EQ(w.harvest->target(), &task) << "released, the task is offered again";
}

TEST_F(StateMachine, AWorkerWithoutABoardLogsOnceAndTakesNothing) {
    engine::LogCapture log;
    engine::GameObject& loner = r.scene.createObject("Loner");
    // Inactive while it is put together, so the components come live as a set at setActive(true),
    // inside the log capture.
    loner.setActive(false);
    loner.addComponent<AI_StateManager>();
    loner.addComponent<AI_Mover>();
    auto& job = loner.addComponent<HarvestState>();
    loner.setActive(true);
    EXPECT_TRUE(log.contains("AI_State found no AI_TaskManager on the worker or above it"));
    job.OnStateUpdate();
    EXPECT_EQ(job.target(), nullptr);
}

TEST_F(StateMachine, AnArrivalAfterTheJobIsGoneCallsNothing) {
    r.addTask({1, 0, 0});
    Worker& w = r.addWorker({0, 0, 0});
    r.frame();
    r.frame();
    // The walk outlives the job that asked for it, so the arrival below has to end the walk with
    // no state left to tell.
    r.world.destroy(*w.harvest);
    r.frame();
    w.walker->remainingDistance = 0;
    r.frame();
    EXPECT_FALSE(w.mover->IsWalking());
}

}  // namespace
