#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CameraFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;

    CameraFixture() {
        Screen::setSize(800, 600);
        world.createScene("camera");
        GameObject& object = world.createObject("Main Camera");
        object.setTag("MainCamera");
        camera = &object.addComponent<Camera>();
    }
};

TEST_F(CameraFixture, a_point_straight_ahead_lands_in_the_screen_centre_at_its_distance) {
    camera->transform().setPosition({1, 2, 3});
    Vec3 p = camera->worldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(p.x, 400, 1e-3);
    EXPECT_NEAR(p.y, 300, 1e-3);
    EXPECT_NEAR(p.z, 10, 1e-4);
}

TEST_F(CameraFixture, right_and_up_in_the_world_are_right_and_up_on_the_screen) {
    // 60° vertical field: at distance d the half height is d·tan 30°.
    float halfHeight = 10 * std::tan(30 * kDegToRad);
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
        ASSERT_GT(screen.z, 0);
        Vec3 back = camera->screenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0, 1e-3) << world.x << "," << world.y << "," << world.z;
    }
}

TEST_F(CameraFixture, an_orthographic_camera_maps_its_size_to_half_the_screen_height) {
    camera->projection = Camera::Projection::Orthographic;
    camera->orthographicSize = 5;
    Vec3 top = camera->worldToScreenPoint({0, 5, 10});
    EXPECT_NEAR(top.y, 600, 1e-2);
    Vec3 left = camera->worldToScreenPoint({-5 * 800.f / 600.f, 0, 10});
    EXPECT_NEAR(left.x, 0, 1e-2);
}

}  // namespace
}  // namespace engine
