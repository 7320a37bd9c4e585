// The stage tutorial on a level built in code: its saved progress across a restart, the
// bypass, the room change gate, the overlay's presses and the hire-manager stage's shortcut.

#include "tests/game/tutorial/tutorial_fixture.h"

#include "engine/render/camera.h"
#include "game/tutorial/tutorial_stages.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::Vec2;

// A drag of 200 pixels to the left at constant height. Where room changes are allowed it leads
// from room 0 to room 1.
const Vec2 kSwipeFrom{400, 500};
const Vec2 kSwipeTo{200, 500};

// Closes the game in the middle of stage 2 and starts it again on the same folder, then finishes
// that last stage.
TEST(StageTutorial, an_interrupted_tutorial_resumes_at_its_stage_and_ends_for_good_after_the_last) {
    const std::string name = "tutorial-resume";
    {
        TutorialLevel t(name);
        std::vector<ProbeStage*> stages;
        for (const char* event : {"Sell", "Worker", "Hire"}) stages.push_back(&t.addStage<ProbeStage>(event));
        t.start();
        EXPECT_EQ(stages[0]->starts, 1);
        // `initWith` is an optional, and an empty one does not equal false, so this also fails
        // when Init was never called.
        EXPECT_EQ(stages[0]->initWith, false);
        stages[0]->finish();
        stages[0]->finish();  // a second end of the same stage counts for nothing
        stages[1]->finish();
        EXPECT_EQ(t.tutorial->curStageIndex(), 2);
        EXPECT_EQ(stages[2]->starts, 1);
        // A key is made of the stage's index and its event name and is sent when the stage ends.
        // Stage 2 is still running, so it has none yet, and the doubled finish() of stage 0 has
        // added no second one.
        EXPECT_EQ(t.sentKeys(), (std::vector<std::string>{"Progression_v0:OB0_Sell", "Progression_v0:OB1_Worker"}));
    }  // the game is closed during stage 2
    // The stages are added again in the same order, because the progress is saved as an index: the
    // saved 2 must mean "Hire" here too.
    TutorialLevel t(name, Folder::Kept);
    std::vector<ProbeStage*> stages;
    for (const char* event : {"Sell", "Worker", "Hire"}) stages.push_back(&t.addStage<ProbeStage>(event));
    t.start();
    EXPECT_EQ(t.tutorial->curStageIndex(), 2);
    // The stages below the saved index 2 are told that they are finished, the one at the index
    // that it is not.
    EXPECT_EQ(stages[0]->initWith, true);
    EXPECT_EQ(stages[1]->initWith, true);
    EXPECT_EQ(stages[2]->initWith, false);
    EXPECT_EQ(stages[0]->starts + stages[1]->starts, 0) << "finished stages never start again";
    EXPECT_EQ(stages[2]->starts, 1) << "the stage in progress starts again from its beginning";
    int ends = 0;
    // The connection lasts as long as `c`, so it must stay a named variable until the last stage
    // has ended.
    engine::ScopedConnection c = t.tutorial->onEnd.connect([&] { ++ends; });
    stages[2]->finish();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(t.tutorial->curStageIndex(), 3) << "one past the last stage";
    EXPECT_TRUE(t.tutorial->IsTutorialEnded());
    EXPECT_TRUE(t.tutorial->saveRow().isTutorialEnded);
    // The list starts empty with each fixture, so it shows that the resumed run does not send the
    // events of stages 0 and 1 again.
    EXPECT_EQ(t.sentKeys(), std::vector<std::string>{"Progression_v0:OB2_Hire"});
}

TEST(StageTutorial, a_stage_that_forbids_room_changes_holds_swipes_and_arrows_until_it_ends) {
    TutorialLevel t("tutorial-gate");
    ProbeStage& hold = t.addStage<ProbeStage>("Hold", false);
    t.addStage<ProbeStage>("Free", true);
    t.start();
    // The manager and the static gate that the rooms code asks must give the same answer.
    EXPECT_FALSE(t.tutorial->CanChangeIndex());
    EXPECT_FALSE(RoomChangeGate::canChangeIndex());
    int swipes = 0;
    engine::ScopedConnection c = t.level.world.findFirstObjectOfType<SwipeDetector>()->onSwipe.connect(
        [&](SwipeDirection) { ++swipes; });
    // The same drag is made twice, once in each stage, so only the stage's permission can explain
    // the different results.
    t.press(kSwipeFrom, kSwipeTo);
    EXPECT_EQ(swipes, 0) << "the swipe is ignored";
    EXPECT_EQ(t.rooms->curRoomIndex(), 0);

    hold.finish();
    EXPECT_TRUE(t.tutorial->CanChangeIndex());
    t.press(kSwipeFrom, kSwipeTo);
    EXPECT_EQ(swipes, 1);
    EXPECT_EQ(t.rooms->curRoomIndex(), 1) << "the next stage lets the player change rooms";
}

TEST(StageTutorial, a_bypassed_tutorial_starts_nothing_and_restricts_nothing_whatever_the_save_says) {
    const std::string name = "tutorial-bypass";
    {
        TutorialLevel t(name);
        // Both stages forbid room changes, so the saved stage 1 would hold the swipe further down
        // if the bypass did not overrule it.
        t.addStage<ProbeStage>("First").canSwipeRoom = false;
        t.addStage<ProbeStage>("Second", false);
        t.start();
        t.tutorial->setCurStageIndex(1);  // a save from the middle of the tutorial
    }
    TutorialLevel t(name, Folder::Kept);
    ProbeStage& first = t.addStage<ProbeStage>("First", false);
    ProbeStage& second = t.addStage<ProbeStage>("Second", false);
    // Set before start(), because the tutorial begins in the first frames that start() runs.
    t.tutorial->_baypassTutorial = true;
    t.start();
    // A further 60 frames give a stage that starts late the time to show itself.
    t.advance(1);
    EXPECT_EQ(first.starts + second.starts, 0);
    EXPECT_TRUE(t.tutorial->IsTutorialEnded());
    EXPECT_TRUE(t.tutorial->CanChangeIndex());
    EXPECT_FALSE(t.overlay->isOpen);
    t.press(kSwipeFrom, kSwipeTo);
    EXPECT_EQ(t.rooms->curRoomIndex(), 1);
    EXPECT_TRUE(t.sentKeys().empty());
}

// With no stage to run, the end index 0 is reached at the start. The end is written to the save
// row, not just reported.
TEST(StageTutorial, without_stages_the_tutorial_counts_as_ended_and_saves_it) {
    TutorialLevel t("tutorial-empty");
    t.start();
    EXPECT_TRUE(t.tutorial->saveRow().isTutorialEnded);
    EXPECT_TRUE(t.tutorial->CanChangeIndex());
}

TEST(ClickTutorialOverlay, a_button_asked_for_two_presses_ends_at_the_second_and_goes_back_to_its_place) {
    TutorialLevel t("tutorial-two-presses");
    // No stages were added, so the tutorial is over at once and the overlay is free for the test
    // to drive directly.
    t.start();
    // Taken before the button is lifted onto the overlay. The parent alone would not do: the
    // sibling index decides its place among the canvas's other children.
    engine::GameObject* parent = t.target->gameObject().parent();
    const int index = t.target->gameObject().siblingIndex();
    int clicks = 0, ends = 0, others = 0;
    engine::ScopedConnection c1 = t.target->onClick.connect([&] { ++clicks; });
    engine::ScopedConnection c2 = t.other->onClick.connect([&] { ++others; });
    t.overlay->ClickOnButton(*t.target, 2, [&] { ++ends; });
    EXPECT_TRUE(t.overlay->isOpen);
    EXPECT_EQ(t.target->gameObject().parent(), &t.overlay->gameObject());
    // 0.6 s is 36 frames, enough for the spotlight to grow and the hand to appear.
    t.advance(0.6f);
    EXPECT_TRUE(t.overlay->isHandShown()) << "the hand shows once the spotlight has grown";
    Vec2 min, max;
    ASSERT_TRUE(t.overlay->spotlightOnScreen(min, max));
    // Measured while the button hangs under the overlay. The same point serves for the later taps
    // too, as the button goes back to the same place on the screen.
    const Vec2 at = TutorialLevel::centre(*t.target);
    EXPECT_TRUE((engine::Rect{min, max}.contains(at))) << "the spotlight lies on the button";

    t.tap(TutorialLevel::centre(*t.other));
    EXPECT_EQ(others, 0) << "the dimming stops presses outside the spotlight";
    t.tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ends, 0) << "one press of two";
    EXPECT_TRUE(t.overlay->isOpen);
    t.tap(at);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(t.overlay->isOpen);
    EXPECT_FALSE(t.overlay->isHandShown());
    EXPECT_EQ(t.target->gameObject().parent(), parent);
    EXPECT_EQ(t.target->gameObject().siblingIndex(), index);
    // The button is an ordinary one again, and a press on it must no longer count towards the
    // overlay's callback.
    t.tap(at);
    EXPECT_EQ(ends, 1) << "the callback runs once";

    // 12 frames for the overlay to finish closing before the press on the other button.
    t.advance(0.2f);
    t.tap(TutorialLevel::centre(*t.other));
    EXPECT_EQ(others, 1) << "the closed overlay stops nothing";
}

TEST(ClickTutorialOverlay, the_spotlight_and_the_hand_follow_a_button_that_moves_while_lit) {
    // A sell button follows its product on the screen, and one shown a frame before it is lit may
    // only be laid out where it stands afterwards: the spotlight must stay on it either way.
    TutorialLevel t("tutorial-moving-button");
    t.start();
    int clicks = 0;
    engine::ScopedConnection c = t.target->onClick.connect([&] { ++clicks; });
    t.overlay->ClickOnButton(*t.target, 1, [] {});
    t.advance(0.6f);
    ASSERT_TRUE(t.overlay->isHandShown());
    const Vec2 before = TutorialLevel::centre(*t.target);
    const Vec2 handBefore = *t.overlay->_hand->screenPosition();

    // The step is 75 units long (60 across, 45 down), clearly more than the 40 pixels required
    // below, so the old centre and the new one cannot be confused.
    const Vec2 step(60, -45);
    engine::Transform& moved = t.target->transform();
    // Moves the transform behind the overlay's back, with no call that tells it: the overlay has
    // to find the new place by itself within one frame.
    moved.setPosition(moved.position() + engine::Vec3(step, 0));
    t.frames(1);
    const Vec2 after = TutorialLevel::centre(*t.target);
    ASSERT_GT(glm::length(after - before), 40.f) << "the button moved on the screen";
    Vec2 min, max;
    ASSERT_TRUE(t.overlay->spotlightOnScreen(min, max));
    EXPECT_TRUE((engine::Rect{min, max}.contains(after))) << "the spotlight lies on the moved button";
    EXPECT_FALSE((engine::Rect{min, max}.contains(before))) << "and no longer where it was";
    // The change of position is compared and not the position, since the hand need not lie on the
    // button's centre.
    const Vec2 handAfter = *t.overlay->_hand->screenPosition();
    EXPECT_NEAR(handAfter.x - handBefore.x, after.x - before.x, 0.5f) << "the hand moves with it";
    EXPECT_NEAR(handAfter.y - handBefore.y, after.y - before.y, 0.5f);
    t.tap(after);
    EXPECT_EQ(clicks, 1) << "a press in the spotlight reaches the button";
}

TEST(ClickTutorialOverlay, a_lit_world_point_lets_presses_through_its_window_only) {
    TutorialLevel t("tutorial-world-point");
    engine::GameObject& cameraObject = t.level.world.createObjectIn(*t.scene, "Camera");
    // The tag is what makes Camera::main() find this camera, which the expected point below relies
    // on.
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 10, -10});
    // From 10 up and 10 back, a pitch of 45 degrees looks straight at the origin, so the lit point
    // falls in the middle of the screen.
    cameraObject.transform().setEulerAngles({45, 0, 0});
    cameraObject.addComponent<engine::Camera>();
    t.start();
    t.overlay->ClickAtPos({0, 0, 0}, {100, 100});
    t.advance(0.6f);
    Vec2 min, max;
    ASSERT_TRUE(t.overlay->spotlightOnScreen(min, max));
    const Vec2 middle = (min + max) * 0.5f;
    const engine::Vec3 expected = engine::Camera::main()->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(middle.x, expected.x, 1);
    EXPECT_NEAR(middle.y, expected.y, 1);
    // A raycast that hits nothing means that no piece of the dimming covers the window; 40 pixels
    // above its edge and in the corner a piece must be hit.
    EXPECT_EQ(t.events.raycast(middle), nullptr) << "the window is a hole in the dimming";
    EXPECT_NE(t.events.raycast({middle.x, max.y + 40}), nullptr) << "above it the dimming stops presses";
    EXPECT_NE(t.events.raycast({10, 10}), nullptr);
    // Unlike ClickOnButton, this call was given no number of presses or callback, so the test
    // closes the overlay itself.
    t.overlay->EndTutorial();
    EXPECT_FALSE(t.overlay->isOpen);
}

TEST(StageTutorial, the_hire_manager_stage_ends_at_once_when_the_first_room_has_a_manager) {
    TutorialLevel t("tutorial-hired");
    // Set before start(), so that the stage finds the manager already hired when it begins.
    t.records[0]->setHiredManagerId(ManagerId::EthanTheOrchardMaster);
    t.addStage<HireManagerStage>("HireManager", false);
    ProbeStage& next = t.addStage<ProbeStage>("Next");
    t.start();
    EXPECT_EQ(t.tutorial->curStageIndex(), 1);
    EXPECT_EQ(next.starts, 1);
    EXPECT_FALSE(t.overlay->isOpen) << "nothing was pointed at";
    // The shortcut still counts as an ordinary end of the stage: its event is sent and the index
    // moves on.
    EXPECT_EQ(t.sentKeys(), std::vector<std::string>{"Progression_v0:OB0_HireManager"});
}

TEST(StageTutorial, the_next_room_stage_lights_its_button_lets_it_change_the_room_and_shows_the_hint_for_3_s) {
    TutorialLevel t("tutorial-visit");
    engine::GameObject& hint = t.level.world.createObjectIn(*t.scene, "Hint");
    hint.setActive(false);
    VisitNextRoom& visit = t.addStage<VisitNextRoom>("VisitNextRoom", false);
    visit.nextRoomButton = t.target;
    visit.earnMoneyText = &hint;
    // Stands in for the action of the real button, which asks the gate first. The gate is closed
    // while the stage waits, so the room changes only if the stage opens it before this handler
    // runs.
    engine::ScopedConnection c = t.target->onClick.connect([&] {
        if (RoomChangeGate::canChangeIndex()) t.rooms->AddRoomIndex(1);
    });
    t.start();
    EXPECT_TRUE(t.overlay->isOpen);
    EXPECT_FALSE(RoomChangeGate::canChangeIndex());
    // 66 frames, longer than the 0.6 s the other tests wait, since this stage must also bring up
    // the overlay by itself.
    t.advance(1.1f);
    ASSERT_TRUE(t.overlay->isHandShown());
    t.tap(TutorialLevel::centre(*t.target));
    EXPECT_EQ(t.rooms->curRoomIndex(), 1);
    EXPECT_TRUE(t.tutorial->IsTutorialEnded());
    EXPECT_TRUE(hint.activeSelf());
    // The first argument is game time, held at 0 as in a paused game, and the second real time.
    // 2.9 s is just short of the 3 s, and 0.2 s more makes 3.1 s, just past them.
    t.tweens.update(0, 2.9f);
    EXPECT_TRUE(hint.activeSelf());
    t.tweens.update(0, 0.2f);
    EXPECT_FALSE(hint.activeSelf()) << "3 s of real time, whatever the game speed";
}

}  // namespace
}  // namespace game::test
