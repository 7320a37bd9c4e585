// The camera module on a world built in code: the registry of virtual cameras with the rig's
// brain on the real camera, and the strategy-game controller driven by scripted pointers and
// fingers through the frame loop.

#include "engine/app/application.h"
#include "engine/app/frame_loop.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/frame_hooks/tween_frame_hook.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_controller_rts.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_object.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Compares by straight-line distance, so the tolerance covers the three axes together: an error of
// 0.0008 on each axis adds up to about 0.0014 and fails the default.
bool near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    return glm::length(a - b) < tolerance;
}

// The scene is created not live and goes live only in start(), so a test can add its cameras,
// controller and UI first and have them all come up together.
class CameraModule : public ::testing::Test {
protected:
    CameraModule() {
        engine::Screen::setSize(800, 600);
        // A frame lasts 1/60 second of game time, so the tests measure time by counting frames: 30
        // frames are half a second.
        loop.setClock(engine::ClockMode::AsFastAsPossible, 1.f / 60.f);
        engine::attachToFrameLoop(loop, tweens);
        loop.addSystem(engine::FramePhase::Input, "ui events", [this] { events.process(input); });
        scene = &world.createScene("cameras", -1, engine::World::Live::No);
        managerObject = &world.createObjectIn(*scene, "Cameras");
        manager = &managerObject->addComponent<CameraManager>();
        GameObject& real = managerObject->createChild("Main Camera");
        real.setTag("MainCamera");
        camera = &real.addComponent<engine::Camera>();
        brain = &real.addComponent<engine::CameraBrain>();
        follow = &world.createObjectIn(*scene, "Follow");
    }

    // Call order matters when priorities are equal, since the first camera registered wins the
    // tie. The new camera becomes a child of the manager's object, next to the real camera.
    CameraObject& addCam(const char* name, CameraKey key, int priority, bool orbital = true) {
        GameObject& object = managerObject->createChild(name);
        auto& vcam = object.addComponent<engine::VirtualCamera>();
        vcam.priority = priority;
        object.addComponent<engine::CameraNoise>();
        if (orbital) object.addComponent<engine::OrbitalFollow>().followOffset = {0, 10, -10};
        auto& cam = object.addComponent<CameraObject>();
        cam.cameraKey = key;
        return cam;
    }

    // Called before start(), so the followed object and the border are already set when the
    // controller goes live.
    CameraControllerRTS& controller() {
        GameObject& border = world.createObjectIn(*scene, "Border");
        auto& box = border.addComponent<engine::BoxCollider>();
        box.size = {10, 1, 10};
        auto& c = world.createObjectIn(*scene, "Controller").addComponent<CameraControllerRTS>();
        c._camFollow = follow;
        c._borderCollider = &box;
        return c;
    }

    void start() {
        world.activateScene(*scene);
        // One frame runs after the activation because the brain chooses its camera during a frame;
        // the first checks of a test rely on that choice.
        frame();
    }
    void frame() { loop.runFrame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A primary press at `from`, moved in `steps` frames to `to`, and released.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        // The move is queued ahead of the button so that the press lands on `from` and not where
        // an earlier drag ended.
        input.queuePointerMove(from);
        input.queuePointerButton(engine::PointerButton::Primary, true);
        frame();
        for (int i = 1; i <= steps; ++i) {
            // Counting starts at 1 because the press frame already stood at `from`, and the last
            // step lands exactly on `to`. With 30 steps from x 700 to 0 the pointer moves about 23
            // pixels a frame.
            input.queuePointerMove(from + (to - from) * (float(i) / float(steps)));
            frame();
        }
        // The release gets a frame of its own after the last move, so a drag of 10 steps takes 12
        // frames in all.
        input.queuePointerButton(engine::PointerButton::Primary, false);
        frame();
    }
    // Two fingers from (centre ± gap0/2, centre) to (centre ± gap1/2, centre).
    void pinch(float gap0, float gap1, int steps = 10) {
        // The middle of the 800 by 600 screen set in the constructor; a gap of 700 puts the
        // fingers at x 50 and 750, still on the screen.
        Vec2 c{400, 300};
        // Step 0 puts the fingers down at the starting gap, so the gap changes only from the
        // second frame on: 100 to 300 in 10 steps goes 100, 120, 140 and so on.
        for (int i = 0; i <= steps; ++i) {
            float gap = gap0 + (gap1 - gap0) * (float(i) / float(steps));
            input.queueTouch(1, c - Vec2(gap / 2, 0), true);
            input.queueTouch(2, c + Vec2(gap / 2, 0), true);
            frame();
        }
        // Both fingers are lifted at the end, so that a following pinch starts with a new touch
        // instead of a jump from the old gap to the new one.
        input.queueTouch(1, c, false);
        input.queueTouch(2, c, false);
        frame();
    }

    engine::Application app;
    engine::World world;
    engine::SceneManager scenes{world};
    engine::Input input;
    // The loop is built from references to the world, scenes, input and app, so those four must
    // stay declared above it.
    engine::FrameLoop loop{world, scenes, input, app};
    engine::Tweens tweens;
    engine::EventSystem events;
    engine::Scene* scene = nullptr;
    GameObject* managerObject = nullptr;
    CameraManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    GameObject* follow = nullptr;
};

TEST_F(CameraModule, equal_priorities_keep_the_first_registered_and_opening_swaps_priorities) {
    CameraObject& first = addCam("First", CameraKey::Camera1, 5);
    CameraObject& second = addCam("Second", CameraKey::Camera2, 5);
    start();
    EXPECT_EQ(manager->activeCamera(), &first);
    EXPECT_EQ(brain->activeVirtualCamera(), first.VCam()) << "the brain shows the same camera";

    manager->OpenCamera(CameraKey::Camera1);
    EXPECT_EQ(first.Priority(), 5) << "the active camera's own key changes nothing";
    EXPECT_EQ(second.Priority(), 5);

    // The manager changes both priorities at once, from 5 and 5 to 0 and 10, while the brain
    // follows only in the next frame and then blends.
    manager->OpenCamera(CameraKey::Camera2);
    EXPECT_EQ(manager->activeCamera(), &second);
    EXPECT_EQ(first.Priority(), 0);
    EXPECT_EQ(second.Priority(), 10);
    frame();
    EXPECT_EQ(brain->activeVirtualCamera(), second.VCam());
    EXPECT_TRUE(brain->isBlending());

    engine::LogCapture log;
    manager->OpenCamera(CameraKey::Camera4);
    EXPECT_TRUE(log.contains("There is no camera key attached. Camera4"));
    EXPECT_EQ(manager->activeCamera(), &second);

    // First is chosen again although its priority is down to 0, because it is the only camera left
    // in the registry.
    second.gameObject().setActive(false);  // leaves the registry
    EXPECT_EQ(manager->activeCamera(), &first);
}

TEST_F(CameraModule, a_timed_shake_sets_the_noise_gain_and_clears_it_after_its_duration) {
    CameraObject& cam = addCam("Cam", CameraKey::Camera1, 10);
    start();
    // Half a second is 30 frames: the gain must still be 2 after 20 of them and back at 0 after
    // 35.
    manager->ShakeWithDuration(2, 0.5f);
    EXPECT_EQ(cam.Perlin()->amplitudeGain, 2);
    frames(20);
    EXPECT_EQ(cam.Perlin()->amplitudeGain, 2);
    frames(15);
    EXPECT_EQ(cam.Perlin()->amplitudeGain, 0);
}

TEST_F(CameraModule, the_border_box_is_square_and_a_drag_stops_at_its_edge) {
    addCam("Cam", CameraKey::Camera1, 10);
    CameraControllerRTS& c = controller();
    start();
    // The spans are 10 on x and 20 on z; the larger one is used for both sides.
    EXPECT_EQ(CameraControllerRTS::CalculateColliderSize({0, 0, 0}, {10, 0, 20}), Vec2(20, 20));
    // The box gets 4 units more than the larger span, 20 + 4 = 24, keeps its height of 1 and is
    // centred between the two corners.
    c.ResizeBorderCollider({0, 0, 0}, {10, 0, 20});
    auto* box = c._borderCollider.get();
    EXPECT_TRUE(near(box->size, {24, 1, 24}));
    EXPECT_TRUE(near(box->transform().position(), {5, 0, 10}));

    c.ResizeBorderCollider({-3, 0, -3}, {3, 0, 3});  // a box 10 wide around the origin
    // With the box lined up with the world axes its edges lie at x and z of -5 and 5, which the
    // checks below assume.
    box->transform().setRotation(engine::Quat(1, 0, 0, 0));
    follow->transform().setPosition({0, 0, 0});
    // A long drag to the left pushes the point to the right, far beyond the box.
    drag({700, 300}, {0, 300}, 30);
    const Vec3 target = c.targetPos();
    // Each axis is limited on its own; the extra 0.0001 only allows for float rounding.
    EXPECT_LE(std::abs(target.x), 5.0001f);
    EXPECT_LE(std::abs(target.z), 5.0001f);
    EXPECT_GT(glm::length(target), 4.9f) << "it reached the edge";
    frames(120);
    EXPECT_TRUE(near(follow->transform().position(), target, 0.01f)) << "the followed point eased to the edge";
}

TEST_F(CameraModule, pinching_out_zooms_in_down_to_the_minimum_and_the_zoom_event_fires_once_each_way) {
    addCam("Cam", CameraKey::Camera1, 10);
    CameraControllerRTS& c = controller();
    start();
    // Declared before the connection because the handler writes into it by reference; the
    // connection is then destroyed first. Within this test the name hides the fixture's event
    // system.
    std::vector<bool> events;
    engine::ScopedConnection connection = c.onCameraZoomChange.connect([&](bool out) { events.push_back(out); });
    EXPECT_EQ(c.targetZoom(), 30);
    EXPECT_TRUE(c.isZoomOut());

    pinch(100, 300);
    EXPECT_LT(c.targetZoom(), 30) << "fingers spreading lower the zoom";
    // Each of these pinches opens by 650 pixels, and the exact 5 afterwards shows that the zoom is
    // clamped at its minimum.
    pinch(50, 700, 40);
    pinch(50, 700, 40);
    EXPECT_EQ(c.targetZoom(), 5) << "never below the minimum";
    // The current zoom eases after the target, so it gets a second to come within 0.05.
    frames(60);
    EXPECT_NEAR(c.curZoom(), 5, 0.05f);
    EXPECT_EQ(events, (std::vector<bool>{false}));

    // One wheel step changes the zoom by 1, so 30 steps from 5 would reach 35; the target ends at
    // 30, which shows the upper limit as well.
    for (int i = 0; i < 30; ++i) {
        input.queueWheel(-1);
        frame();
    }
    frames(60);
    EXPECT_EQ(c.targetZoom(), 30);
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    auto* orbit = manager->activeCamera()->VCam()->orbitalFollow();
    EXPECT_NEAR(glm::length(orbit->followOffset), c.curZoom(), 1e-3f) << "the offset length is the zoom";
}

TEST_F(CameraModule, a_press_that_starts_on_a_button_moves_nothing_until_released) {
    addCam("Cam", CameraKey::Camera1, 10);
    CameraControllerRTS& c = controller();
    GameObject& ui = world.createObjectIn(*scene, "UI");
    ui.addComponent<engine::Canvas>();
    engine::RectTransform::on(ui);
    engine::RectTransform& b = engine::RectTransform::create(ui, "Button");
    b.setSizeDelta({200, 200});
    b.gameObject().addComponent<engine::Image>();
    b.gameObject().addComponent<engine::Button>();
    start();

    // The pointer leaves the button on its way to x 100, yet the drag stays ignored: what counts
    // is where the press began.
    drag({400, 300}, {100, 300});  // begins on the button in the middle of the screen
    EXPECT_TRUE(near(c.targetPos(), {0, 0, 0}));
    input.queueWheel(1);
    frame();
    EXPECT_EQ(c.targetZoom(), 29) << "after the release the controller listens again";

    drag({700, 300}, {600, 300});  // begins beside the button
    EXPECT_FALSE(near(c.targetPos(), {0, 0, 0}));
}

TEST_F(CameraModule, a_glide_switches_input_off_until_it_arrives) {
    addCam("Cam", CameraKey::Camera1, 10);
    CameraControllerRTS& c = controller();
    start();
    bool arrived = false;
    // The handler is called in a later frame and writes to `arrived` by reference, so that
    // variable must outlive the glide.
    c.FocusCamToPos({7, 0, 0}, [&] { arrived = true; });
    EXPECT_FALSE(c.isActive());
    frames(30);  // half a second of a one-second glide at 7 units per second
    EXPECT_FALSE(arrived);
    // With the 30 frames before, this makes 70, about 1.17 seconds, which is past the end of the
    // one-second glide.
    frames(40);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(c.isActive());
    EXPECT_TRUE(near(c.targetPos(), {7, 0, 0}));
    // The real camera stands at the followed point plus the orbital offset. This holds here
    // because a single camera leaves nothing to blend and no shake is running.
    EXPECT_TRUE(near(camera->transform().position(), Vec3(7, 0, 0) + manager->activeCamera()->VCam()->orbitalFollow()->followOffset, 0.01f))
        << "the brain placed the real camera behind the followed point";
}

}  // namespace
}  // namespace game
