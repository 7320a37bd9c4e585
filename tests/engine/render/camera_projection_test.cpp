/*
 * Maps world points to screen points and back through a Camera and compares them with positions
 * worked out by hand. A screen point holds pixels in x and y, with y growing upwards, and the
 * depth along the view direction in z. The expected values rest on the fixture's 800 x 600 screen,
 * whose centre is (400, 300), and on the camera's starting lens, a vertical field of 60 degrees.
 */
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

struct CameraFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;

    CameraFixture() {
        // The screen size is static and outlives a test, so it is set anew for each one.
        Screen::setSize(800, 600);
        world.createScene("camera");
        GameObject& object = world.createObject("Main Camera");
        object.setTag("MainCamera");
        camera = &object.addComponent<Camera>();
    }
};

TEST_F(CameraFixture, a_point_straight_ahead_lands_in_the_screen_centre_at_its_distance) {
    camera->transform().setPosition({1, 2, 3});
    // The camera stands at z = 3, so the depth is 13 - 3 = 10.
    Vec3 p = camera->worldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(p.x, 400, 1e-3);
    EXPECT_NEAR(p.y, 300, 1e-3);
    EXPECT_NEAR(p.z, 10, 1e-4);
}

TEST_F(CameraFixture, right_and_up_in_the_world_are_right_and_up_on_the_screen) {
    // 60° vertical field: at distance d the half height is d·tan 30°.
    float halfHeight = 10 * std::tan(30 * kDegToRad);
    // Half of the half height is 150 of 300 pixels. The same distance sideways is also 150 pixels,
    // because the wider screen shows more of the world instead of stretching it.
    Vec3 upRight = camera->worldToScreenPoint({halfHeight * 0.5f, halfHeight * 0.5f, 10});
    EXPECT_NEAR(upRight.y, 300 + 150, 1e-2);
    EXPECT_NEAR(upRight.x, 400 + 150, 1e-2);
}

TEST_F(CameraFixture, a_point_behind_the_camera_has_a_negative_depth) {
    camera->transform().setRotation(eulerToQuat({0, 90, 0}));  // looking along +X
    EXPECT_NEAR(camera->worldToScreenPoint({5, 0, 0}).z, 5, 1e-4);
    Vec3 behind = camera->worldToScreenPoint({-5, 0, 0});
    EXPECT_NEAR(behind.z, -5, 1e-4);
}

TEST_F(CameraFixture, a_screen_point_and_depth_map_back_to_the_world_point) {
    camera->transform().setPosition({0, 5, -10});
    camera->transform().setRotation(eulerToQuat({30, 20, 0}));
    for (Vec3 world : {Vec3(0, 0, 0), Vec3(3, 1, 4), Vec3(-2, 6, 8)}) {
        Vec3 screen = camera->worldToScreenPoint(world);
        // The way back is checked only for points in front of the camera, so a badly chosen point
        // stops the test here.
        ASSERT_GT(screen.z, 0);
        Vec3 back = camera->screenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0, 1e-3) << world.x << "," << world.y << "," << world.z;
    }
}

TEST_F(CameraFixture, an_orthographic_camera_maps_its_size_to_half_the_screen_height) {
    camera->projection = Camera::Projection::Orthographic;
    camera->orthographicSize = 5;
    // Size 5 covers 300 pixels, or 60 per unit, so y = 5 lands at 300 + 5 * 60 = 600. The half
    // width is 5 * 800 / 600 = 6.67 units, which puts the left point below at x = 0.
    Vec3 top = camera->worldToScreenPoint({0, 5, 10});
    EXPECT_NEAR(top.y, 600, 1e-2);
    Vec3 left = camera->worldToScreenPoint({-5 * 800.f / 600.f, 0, 10});
    EXPECT_NEAR(left.x, 0, 1e-2);
}

// The matrices are kept between calls: each thing they are made of must still be seen at once.
TEST_F(CameraFixture, the_projection_follows_every_change_of_placement_lens_and_screen) {
    GameObject& rig = world.createObject("Rig");
    // Under a parent, the camera's placement can change without its own transform being touched.
    camera->gameObject().setParent(&rig);
    const Vec3 ahead{0, 0, 10};
    ASSERT_NEAR(camera->worldToScreenPoint(ahead).x, 400, 1e-3);
    struct Case {
        const char* what;
        std::function<void()> change;
        Vec3 expected;  // where `ahead` lands afterwards
    };
    const float halfHeight = 10 * std::tan(30 * kDegToRad);
    // Each change adds to those before it, so the order matters. Moving the camera right by a
    // quarter of the visible height shifts the point 150 pixels left. The wider lens doubles the
    // tangent of the half angle and so halves the offset to 75, and the half-size screen halves it
    // again to 37.5. The orthographic view has 150 pixels for 5 units, or 30 per unit.
    const Case cases[] = {
        {"the camera moved", [&] { camera->transform().setLocalPosition({halfHeight * 0.5f, 0, 0}); },
         {400 - 150, 300, 10}},
        {"its parent moved", [&] { rig.transform().setPosition({0, halfHeight * 0.5f, 0}); }, {400 - 150, 300 - 150, 10}},
        {"the lens widened", [&] { camera->fieldOfView = 2 * std::atan(2 * std::tan(30 * kDegToRad)) / kDegToRad; },
         {400 - 75, 300 - 75, 10}},
        {"the screen resized", [&] { Screen::setSize(400, 300); }, {200 - 37.5f, 150 - 37.5f, 10}},
        // Five world units are half the screen's 300 pixels.
        {"orthographic now", [&] { camera->projection = Camera::Projection::Orthographic; },
         {200 - 30 * halfHeight * 0.5f, 150 - 30 * halfHeight * 0.5f, 10}},
        {"the parent turned half round", [&] { rig.transform().setEulerAngles({0, 180, 0}); }, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Vec3 at = camera->worldToScreenPoint(ahead);
        // Behind the camera only the sign of the depth is checked; the other expected numbers of
        // that case are not used.
        if (c.expected.z < 0) {
            EXPECT_LT(at.z, 0) << "behind the camera now";
            continue;
        }
        EXPECT_NEAR(at.x, c.expected.x, 1e-2);
        EXPECT_NEAR(at.y, c.expected.y, 1e-2);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4);
        // A ray through the point's pixel passes through the point.
        Ray ray = camera->screenPointToRay(Vec2(at));
        // The cross product is zero when the point lies on the ray's line. The origin is
        // subtracted because an orthographic ray need not start at the camera's position.
        EXPECT_NEAR(glm::length(glm::cross(ahead - ray.origin, ray.direction)), 0, 1e-3);
    }
    // Undoes the resize, since the size is shared by the whole process.
    Screen::setSize(800, 600);
}

}  // namespace
}  // namespace engine
