/*
 * Exercises the task board of an AiRoom, which hands out tasks by distance or by priority. Tests
 * add tasks, run r.frame() so that the board rebuilds its lists after the updates, and then query
 * it. A query takes the task out of the current list, so the order of the expectations matters and
 * a fresh frame is what brings unreserved tasks back. The later tests change availability,
 * reservation, registration or lifetime between rebuilds and check when the board notices.
 */
#include "tests/game/ai/ai_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace game;
using namespace game::testing;
using engine::Vec3;

namespace {

class TaskBoard : public ::testing::Test {
protected:
    AiRoom r;
};

TEST_F(TaskBoard, EqualDistancesInOneFrameHandOutDifferentTasksEarlierFirst) {
    // Both tasks are exactly 2 away, so only the order of adding can decide between them.
    PullTask& left = r.addTask({-2, 0, 0});
    PullTask& right = r.addTask({2, 0, 0});
    r.frame();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &left);
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &right);
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), nullptr)
        << "a task taken this frame is not offered again in it";
    r.frame();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &left)
        << "tasks taken without a reservation are free again after the rebuild";
}

TEST_F(TaskBoard, ProductFilterPassesOverNearerTasksOfOtherProducts) {
    PullTask& farFruit = r.addTask({5, 0, 0}, ProductId::Fruit);
    PullTask& nearCandy = r.addTask({1, 0, 0}, ProductId::Candy);
    PullTask& midFruit = r.addTask({0, 0, 3}, ProductId::Fruit);
    // The distances from the origin are 1 for nearCandy, 2 for nearAll, 3 for midFruit and 5 for
    // farFruit, which is the order the wildcard queries below must follow.
    PullTask& nearAll = r.addTask({0, 2, 0}, ProductId::All);
    struct Case {
        ProductId asked;
        AI_Task* expected;
    };
    const Case cases[] = {
        {ProductId::All, &nearCandy},    {ProductId::Fruit, &midFruit}, {ProductId::Candy, &nearCandy},
        {ProductId::StrawBale, nullptr}, {ProductId::Non, nullptr},
    };
    for (const Case& c : cases) {
        // Rebuilds before each case, because the task taken by the previous case would otherwise
        // be absent.
        r.frame();
        EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(c.asked, {0, 0, 0}), c.expected)
            << "asked for product " << int(c.asked);
    }
    r.frame();
    ASSERT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &nearCandy);
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &nearAll)
        << "a task dealing in All is matched like any other product by the wildcard";
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &midFruit);
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &farFruit);
}

TEST_F(TaskBoard, ClosestSelectionNeverReachesNineHundredNinetyNineUnits) {
    // Exactly 999 is already out of reach, as the limit itself is excluded; 998.5 further down is
    // still found.
    r.addTask({999, 0, 0});
    r.addTask({0, 0, -1500});
    r.frame();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), nullptr);
    PullTask& justInside = r.addTask({998.5f, 0, 0});
    r.frame();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &justInside);
}

TEST_F(TaskBoard, DistanceIsMeasuredToTheTaskNotItsStandPoint) {
    PullTask& near = r.addTask({1, 0, 0});
    PullTask& far = r.addTask({3, 0, 0});
    engine::GameObject& standPoint = r.room.createChild("StandPoint");
    // At 0.1 this point is closer than near, which is 1 away, so far would win if the stand point
    // were used for the distance.
    standPoint.transform().setPosition({0.1f, 0, 0});
    far._taskPos = &standPoint;
    r.frame();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &near);
    EXPECT_EQ(far.TargetPos(), Vec3(0.1f, 0, 0));
    EXPECT_EQ(near.TargetPos(), Vec3(1, 0, 0));
}

TEST_F(TaskBoard, IgnoreCountSkipsListedTasksWhateverTheirProduct) {
    r.addTask<SaleTask>({0, 0, 0}, ProductId::Candy, 9);
    r.addTask<SaleTask>({0, 0, 0}, ProductId::Candy, 8);
    SaleTask& fruitLow = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, 2);
    SaleTask& fruitHigh = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, 3);
    r.frame();
    // Passes over the two Candy tasks, then picks the higher of the Fruit priorities 2 and 3.
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Fruit, 2), &fruitHigh);
    r.frame();
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Candy, 2), nullptr)
        << "the two Candy tasks were the ones skipped";
    r.frame();
    // Skipping follows the order of adding, not priority: 9, 8 and 2 are passed over, which leaves
    // fruitHigh with 3. Skipping by priority would have left fruitLow.
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::All, 3), &fruitHigh);
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::All, 3), nullptr)
        << "a task taken this frame is no longer listed, so it is not counted either";
    // Takes the Candy task with 9, so the list now holds the Candy task with 8 followed by
    // fruitLow.
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::All, 0)->priority, 9);
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Candy, 1), nullptr)
        << "skipping comes before the product filter: the lone Candy task left is skipped";
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Fruit, 0), &fruitLow);
}

TEST_F(TaskBoard, EqualPriorityKeepsTheEarlierTaskAndMinus999IsNeverChosen) {
    // The search starts at -999 and needs a strictly higher priority, so this task stays listed
    // but is never returned, while -998 is just enough.
    SaleTask& never = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, -999);
    SaleTask& first = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, 4);
    SaleTask& second = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, 4);
    SaleTask& lowest = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, -998);
    r.frame();
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Fruit), &first);
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Fruit), &second);
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Fruit), &lowest);
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::Fruit), nullptr);
    (void)never;
}

TEST_F(TaskBoard, KindsKeepSeparateLists) {
    PullTask& pull = r.addTask<PullTask>({0, 0, 0});
    SaleTask& sale = r.addTask<SaleTask>({0, 0, 0});
    r.frame();
    EXPECT_EQ(r.board->GetPriortyTask<PullTask>(ProductId::All), &pull);
    // The sale task is still free at this point, so an empty answer shows that it is not offered
    // as a PullTask.
    EXPECT_EQ(r.board->GetPriortyTask<PullTask>(ProductId::All), nullptr);
    EXPECT_EQ(r.board->GetClosestAvailableTask<SaleTask>(ProductId::All, {0, 0, 0}), &sale);
}

// Opens a task in its update, before the probe asks, in a chosen frame.
class Opener : public engine::Component {
public:
    AI_Task* task = nullptr;
    int openInFrame = 0;
    int frame = 0;
    // Runs ahead of Probe, so in the chosen frame the task is already available when the probe
    // asks and only the missing rebuild can withhold it.
    int executionOrder() const override { return -1; }
    void onUpdate() override {
        // The counter is raised before the comparison, so frames count from 1 and the default
        // openInFrame of 0 never matches.
        if (++frame == openInFrame) task->SetAvailable(true);
    }
};

// Asks the board every frame and notes the frame it first got a task.
class Probe : public engine::Component {
public:
    AI_TaskManager* board = nullptr;
    int frame = 0;
    int gotInFrame = 0;
    void onUpdate() override {
        ++frame;
        // Zero means nothing received yet. After the first success the left operand is false and
        // the board is no longer asked, so the noted frame is not overwritten.
        if (!gotInFrame && board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}))
            gotInFrame = frame;
    }
};

TEST_F(TaskBoard, ATaskThatBecomesAvailableMidFrameIsOfferedFromTheNextFrame) {
    PullTask& task = r.addTask({1, 0, 0});
    task.SetAvailable(false);
    auto& opener = r.room.addComponent<Opener>();
    opener.task = &task;
    opener.openInFrame = 3;
    auto& probe = r.room.addComponent<Probe>();
    probe.board = r.board;
    for (int i = 0; i < 6; ++i) r.frame();
    // The task opens in frame 3 before the probe asks, but the list in use dates from the end of
    // frame 2. The rebuild after frame 3's updates adds it, so the probe gets it in frame 4.
    EXPECT_EQ(probe.gotInFrame, 4);
}

TEST_F(TaskBoard, AReservedTaskIsLeftOutOfEveryRebuildUntilReleased) {
    PullTask& task = r.addTask({1, 0, 0});
    r.frame();
    ASSERT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &task);
    // Taking a task does not reserve it; the taker has to set this flag before the next rebuild or
    // the task is offered again.
    task.isBusy = true;
    r.frame();
    r.frame();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), nullptr);
    task.OnTaskFinish();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), nullptr)
        << "released mid-frame: offered from the next rebuild";
    r.frame();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &task);
}

TEST_F(TaskBoard, ReEnablingATaskListsItOnceAndDisablingTheBoardOffersNothing) {
    PullTask& task = r.addTask({1, 0, 0});
    task.setEnabled(false);
    task.setEnabled(true);
    // Enabling registers the task again, so a count of 2 here would mean that the earlier entry
    // had been kept.
    EXPECT_EQ(r.board->registeredCount<PullTask>(), 1u);
    r.frame();
    // Disabled only after a rebuild has listed the task, so the empty answer comes from the
    // board's state and not from an empty list.
    r.board->setEnabled(false);
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), nullptr);
}

TEST_F(TaskBoard, RemovedAndDeletedTasksLeaveTheBoard) {
    PullTask& removed = r.addTask({1, 0, 0});
    PullTask& deleted = r.addTask({2, 0, 0});
    PullTask& kept = r.addTask({3, 0, 0});
    r.frame();
    r.board->RemoveTask(removed);
    r.world.destroy(deleted.gameObject());
    r.frame();  // deleted at the end of this frame, after the rebuild
    // Both other tasks were nearer, at 1 and 2, so getting kept at 3 shows that neither is
    // offered.
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &kept);
    r.frame();
    EXPECT_EQ(r.board->registeredCount<PullTask>(), 1u);
}

TEST_F(TaskBoard, ATaskDeletedAfterTheRebuildIsPassedOver) {
    PullTask& near = r.addTask({1, 0, 0});
    SaleTask& sale = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, 5);
    PullTask& far = r.addTask({4, 0, 0});
    SaleTask& saleLow = r.addTask<SaleTask>({0, 0, 0}, ProductId::Fruit, 1);
    r.frame();
    // Deleted between the rebuild (after updates) and the next frame's queries.
    r.world.destroy(near.gameObject());
    // Covers the priority query too: sale with 5 would beat saleLow with 1 if its entry were still
    // used.
    r.world.destroy(sale.gameObject());
    // Carries out the deletion now without running a frame, so the lists are not rebuilt. The
    // references near and sale are dangling from here on and must not be used.
    r.world.flushDestroyed();
    EXPECT_EQ(r.board->GetClosestAvailableTask<PullTask>(ProductId::All, {0, 0, 0}), &far);
    EXPECT_EQ(r.board->GetPriortyTask<SaleTask>(ProductId::All), &saleLow);
}

}  // namespace
