/*
 * Casts rays at boxes and spheres in known places and compares the collider, distance, point and
 * normal with values worked out by hand. The colliders come from the shared fixture. A default box
 * reaches 0.5 from its centre and a default sphere has a radius of 0.5, which is where most of the
 * expected distances come from.
 */
#include "physics_fixture.h"

#include "engine/render/camera.h"

#include <limits>

namespace engine {
namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, ARayHitsTheNearestOfTwoBoxes) {
    auto& far = collider<BoxCollider>("Far", {0, 0, 10});
    auto& near = collider<BoxCollider>("Near", {0, 0, 5});
    auto hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    // The centre is at z = 5 and the near face half a unit closer: 5 - 0.5 = 4.5. The normal
    // points back towards the ray.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
    // No physics step runs before the next cast, so a disabled collider has to drop out of queries
    // at once.
    near.setEnabled(false);
    hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &far);
}

TEST_F(RaycastTest, ARayMissesWhatLiesBehindItsOriginOrBeyondItsLength) {
    collider<BoxCollider>("Behind", {0, 0, -5});
    collider<SphereCollider>("Ahead", {0, 0, 5});
    EXPECT_FALSE(physics.raycast({{0, 0, 0}, {0, 0, -1}}, 4.f)) << "the box is 4.5 away";
    EXPECT_FALSE(physics.raycast({{0, 0, 6}, {0, 0, 1}})) << "both lie behind the origin";
    auto hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(RaycastTest, ARayFromInsideAColliderDoesNotHitIt) {
    // The box spans -2 to 2, so the ray leaves through its far face at z = 2 and must not report
    // that.
    collider<BoxCollider>("Around", {0, 0, 0}).size = {4, 4, 4};
    auto& target = collider<SphereCollider>("Target", {0, 0, 6});
    auto hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &target);
}

TEST_F(RaycastTest, RaysFollowRotationAndScale) {
    auto& box = collider<BoxCollider>("Turned", {0, 0, 5});
    box.transform().setEulerAngles({0, 45, 0});
    box.transform().setLocalScale({2, 2, 2});
    auto hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    // Scaled by 2, the box reaches 1 from its centre along each axis; turned, its corner reaches
    // sqrt(1 + 1) = 1.414, so the hit is at about 3.586.
    EXPECT_NEAR(hit->distance, 5.f - std::sqrt(2.f), 1e-3f) << "the corner of a 2 x 2 box turned 45 degrees";

    auto& ball = collider<SphereCollider>("Ball", {3, 0, 0});
    ball.transform().setLocalScale({1, 3, 1});
    auto up = physics.raycast({{3, -5, 0}, {0, 1, 0}});
    ASSERT_TRUE(up);
    // The radius is 0.5 * 3 = 1.5, so the ball's lowest point is y = -1.5, which is 3.5 above the
    // start at y = -5.
    EXPECT_NEAR(up->distance, 3.5f, 1e-4f) << "a sphere takes its object's largest scale";
}

TEST_F(RaycastTest, TriggersAreHitUnlessLeftOut) {
    collider<BoxCollider>("Zone", {0, 0, 3}, true);
    auto& wall = collider<BoxCollider>("Wall", {0, 0, 8});
    // By default a query includes triggers, so the zone at 3 hides the wall at 8.
    EXPECT_NE(physics.raycast({{0, 0, 0}, {0, 0, 1}})->collider, &wall);
    EXPECT_EQ(
        physics
            .raycast({{0, 0, 0}, {0, 0, 1}}, std::numeric_limits<float>::infinity(), QueryTriggers::Ignore)
            ->collider,
        &wall);
}

}  // namespace
}  // namespace engine
