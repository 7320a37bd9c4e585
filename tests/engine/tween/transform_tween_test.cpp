/*
 * Moves, turns, scales and shakes transforms and compares the result with positions and angles
 * worked out by hand, or with a second transform placed another way. The simpler tests step to a
 * chosen time and compare within a tolerance. The later ones go through tables of tween kinds
 * frame by frame, under a parent that is itself turned and scaled, so that world and local values
 * differ. There a twin object holds the expected pose, and where the result must be exact the two
 * are compared bit by bit.
 */
#include "tween_fixture.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine {
namespace {

using TransformTween = TweenFixture;

// The tolerance applies to each axis by itself, not to the distance between the points.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTween, MovesReachWorldAndLocalTargets) {
    GameObject& parent = object("parent");
    parent.transform().setPosition({10, 0, 0});
    GameObject& child = parent.createChild("child");
    GameObject& other = parent.createChild("other");
    // Under a parent at x = 10, a world target of (0, 2, 0) means a local position of (-10, 2, 0).
    // The same numbers given as a local target end at (10, 2, 0) in the world.
    tweens.move(child.transform(), Vec3(0, 2, 0), 1.f);
    tweens.localMove(other.transform(), Vec3(0, 2, 0), 1.f);
    run(1.1f);
    expectNear(child.transform().position(), {0, 2, 0});
    expectNear(other.transform().position(), {10, 2, 0});
}

TEST_F(TransformTween, ARelativeMoveAddsToWhereTheObjectIs) {
    GameObject& o = object();
    o.transform().setPosition({1, 1, 1});
    // The given vector is an offset from the start: (1, 1, 1) + (0, 3, 0) = (1, 4, 1).
    tweens.move(o.transform(), Vec3(0, 3, 0), 0.5f).setRelative();
    run(0.6f);
    expectNear(o.transform().position(), {1, 4, 1});
}

TEST_F(TransformTween, AJumpPeaksAtItsHeightHalfwayAndLandsOnTheTarget) {
    GameObject& o = object();
    tweens.localJump(o.transform(), Vec3(2, 0, 0), 1.f, 1, 1.f).setEase(Ease::Linear);
    run(0.5f);
    expectNear(o.transform().localPosition(), {1, 1, 0});
    run(0.25f);
    // The hop is a parabola over the straight line, 4p(1 - p) times the height. At p = 0.75 that
    // is 4 * 0.75 * 0.25 = 0.75, while x has covered 0.75 of 2.
    expectNear(o.transform().localPosition(), {1.5f, 0.75f, 0});
    run(0.3f);
    expectNear(o.transform().localPosition(), {2, 0, 0});
}

TEST_F(TransformTween, SeveralJumpsTouchTheLineBetweenHops) {
    GameObject& o = object();
    o.transform().setPosition({0, 1, 0});
    // Two hops of height 0.5 over a line climbing from 1 to 3. At a quarter of the time the line
    // is at 1.5 and the hop adds its full height; at half time the line alone has reached 2, so
    // both checks read 2.
    tweens.jump(o.transform(), Vec3(0, 3, 0), 0.5f, 2, 1.f).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_NEAR(o.transform().position().y, 1.5f + 0.5f, 1e-3f);  // apex of the first hop
    run(0.25f);
    EXPECT_NEAR(o.transform().position().y, 2.f, 1e-3f);  // between hops, on the line
    run(0.55f);
    EXPECT_NEAR(o.transform().position().y, 3.f, 1e-4f);
}

float yaw(const Transform& t) {
    return t.localEulerAngles().y;
}

TEST_F(TransformTween, RotationsTakeTheShortWayAcrossZero) {
    GameObject& fast = object("fast");
    GameObject& shortest = object("shortest");
    GameObject& beyond = object("beyond");
    // From 350 to 10 the short way is +20 and the plain difference is -340. Halfway, the first
    // passes 360, which is no rotation, and the second stands at 350 - 170 = 180.
    for (GameObject* o : {&fast, &shortest, &beyond}) o->transform().setLocalEulerAngles({0, 350, 0});
    tweens.localRotate(fast.transform(), Vec3(0, 10, 0), 1.f, RotateMode::Fast).setEase(Ease::Linear);
    tweens.localRotate(shortest.transform(), Vec3(0, 10, 0), 1.f, RotateMode::Shortest).setEase(Ease::Linear);
    tweens.localRotate(beyond.transform(), Vec3(0, 10, 0), 1.f, RotateMode::FastBeyond360)
        .setEase(Ease::Linear);
    run(0.5f);
    // Quat takes w first, so (1, 0, 0, 0) is the identity. Measuring the angle between rotations
    // avoids reading a yaw that may come out as 0 or as just under 360.
    EXPECT_NEAR(angleBetween(fast.transform().localRotation(), Quat(1, 0, 0, 0)), 0, 0.05f);
    EXPECT_NEAR(angleBetween(shortest.transform().localRotation(), Quat(1, 0, 0, 0)), 0, 0.05f);
    EXPECT_NEAR(yaw(beyond.transform()), 180, 0.05f);  // the long way, through 180
    run(0.25f);
    // Three quarters of the way is 350 + 15 = 365, read as 5.
    EXPECT_NEAR(yaw(fast.transform()), 5, 0.05f);
    run(0.3f);
    for (GameObject* o : {&fast, &shortest, &beyond}) EXPECT_NEAR(yaw(o->transform()), 10, 0.05f);
}

TEST_F(TransformTween, AxisAddModesTurnBeyondAFullCircle) {
    GameObject& o = object();
    // As an end pose 720 degrees equals no rotation at all, so the turn can only come from adding
    // angles as progress grows. Frames of 0.125 s are exact in binary and turn 90 degrees each.
    tweens.localRotate(o.transform(), Vec3(0, 0, 720), 1.f, RotateMode::LocalAxisAdd).setEase(Ease::Linear);
    run(0.125f, 0.125f);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 90, 0.05f);
    run(0.5f, 0.125f);
    // After 0.625 s the turn is 450 degrees, one full circle and 90 more.
    EXPECT_NEAR(angleBetween(o.transform().localRotation(), eulerToQuat({0, 0, 90})), 0, 0.1f);
    run(0.5f, 0.125f);
    EXPECT_NEAR(angleBetween(o.transform().localRotation(), Quat(1, 0, 0, 0)), 0, 0.05f);
}

TEST_F(TransformTween, LookAtTurnsTheForwardAxisToThePoint) {
    GameObject& o = object();
    tweens.lookAt(o.transform(), Vec3(5, 0, 0), 0.5f);
    run(0.6f);
    expectNear(o.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTween, ScalesAndRelativeScalesChangeTheLocalScale) {
    GameObject& a = object("a");
    GameObject& b = object("b");
    b.transform().setLocalScale(Vec3(2));
    tweens.scale(a.transform(), 0.f, 0.3f);
    // Relative scales add rather than multiply: 2 + 1 = 3. The tween above uses the overload with
    // one number for all three axes.
    tweens.scale(b.transform(), Vec3(1), 0.3f).setRelative();
    run(0.31f);
    expectNear(a.transform().localScale(), Vec3(0));
    expectNear(b.transform().localScale(), Vec3(3));
}

TEST_F(TransformTween, ABezierPathStartsWhereTheObjectIsAndEndsAtItsLastPoint) {
    GameObject& o = object();
    o.transform().setPosition({0, 0, 0});
    // Two control points and the end; the object's own position is the first point of the curve.
    // The middle is (P0 + 3 * P1 + 3 * P2 + P3) / 8, so x = (12 + 4) / 8 = 2 and y = (12 + 12) / 8
    // = 3.
    std::array<Vec3, 3> points = {Vec3(0, 4, 0), Vec3(4, 4, 0), Vec3(4, 0, 0)};
    tweens.path(o.transform(), points, 1.f, PathType::CubicBezier, 10).setEase(Ease::Linear);
    run(0.5f);
    // Symmetric curve: halfway along its length is its middle, B(0.5) = (2, 3, 0).
    expectNear(o.transform().position(), {2, 3, 0}, 0.05f);
    run(0.6f);
    expectNear(o.transform().position(), {4, 0, 0});
}

TEST_F(TransformTween, AShakeStaysWithinItsStrengthAndComesBackToRest) {
    GameObject& o = object();
    o.transform().setLocalPosition({1, 1, 1});
    // With a fixed seed the shake takes the same random directions on each run, so the limits
    // below are tested against one repeatable path.
    tweens.setRandomSeed(3);
    tweens.shakePosition(o.transform(), 1.f, Vec3(0.5f, 0.5f, 0), 10, 90).setEase(Ease::Linear);
    float furthest = 0;
    for (int i = 0; i < 100; ++i) {
        // Stepping here instead of through run lets the limits be checked at each frame, not just
        // at the end.
        tweens.update(0.01f, 0.01f);
        Vec3 d = o.transform().localPosition() - Vec3(1, 1, 1);
        EXPECT_LE(std::abs(d.x), 0.5f + 1e-4f);
        // An axis with zero strength must not move at all, hence the exact comparison.
        EXPECT_EQ(d.z, 0);
        furthest = std::max(furthest, glm::length(d));
    }
    // A shake that never moved would meet the limits above, so it also has to travel some way.
    EXPECT_GT(furthest, 0.1f);
    expectNear(o.transform().localPosition(), {1, 1, 1});
}

TEST_F(TransformTween, AHarmonicRotationShakeSwingsBothWaysAboutItsAxis) {
    GameObject& o = object();
    tweens.shakeRotation(o.transform(), 2.f, Vec3(0, 0, 8), 15, 90, true, ShakeRandomness::Harmonic)
        .setEase(Ease::Linear);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 200; ++i) {
        tweens.update(0.01f, 0.01f);
        // Turns the angle into a signed distance from 0: a reading of 352 counts as -8. Otherwise
        // a swing to the other side would look like a huge positive angle and break the limit.
        float z = deltaAngle(0, o.transform().localEulerAngles().z);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
        EXPECT_LE(std::abs(z), 8.01f);
    }
    // With a strength of 8 degrees, passing 3 on both sides shows a swing about the rest pose
    // rather than a lean to one side.
    EXPECT_LT(lowest, -3);
    EXPECT_GT(highest, 3);
    EXPECT_NEAR(angleBetween(o.transform().localRotation(), Quat(1, 0, 0, 0)), 0, 0.01f);
}

TEST_F(TransformTween, APunchOvershootsAndSettlesBack) {
    GameObject& o = object();
    // The vector is a push away from the current scale, not a target. The scale swings out above
    // 1, then past its rest value to below 1, and ends where it began.
    tweens.punchScale(o.transform(), Vec3(0.5f), 1.f, 2, 1).setEase(Ease::Linear);
    run(0.25f);
    EXPECT_GT(o.transform().localScale().x, 1.3f);
    run(0.5f);
    EXPECT_LT(o.transform().localScale().x, 1.f);
    run(0.3f);
    expectNear(o.transform().localScale(), Vec3(1));
}

// The update places the common kinds inline and everything else through the kind's own apply
// (a tween with an update callback takes that road): both must leave the same bits, frame for
// frame, under a turned and scaled parent.
TEST_F(TransformTween, InlineAndCalledUpdatesPlaceTargetsAlike) {
    using Make = TweenHandle (*)(Tweens&, Transform&);
    // Lambdas that capture nothing convert to plain function pointers, so each row can hold its
    // tween as one and the loop can make it twice, once for each child.
    const std::pair<const char*, Make> kinds[] = {
        {"move", [](Tweens& tw, Transform& t) { return tw.move(t, {3, 1, -2}, 1.f); }},
        {"local move", [](Tweens& tw, Transform& t) { return tw.localMove(t, {3, 1, -2}, 1.f); }},
        {"relative jump",
         [](Tweens& tw, Transform& t) { return tw.jump(t, {1, 0, 2}, 1.5f, 3, 1.f).setRelative(); }},
        {"local jump", [](Tweens& tw, Transform& t) { return tw.localJump(t, {1, 0, 2}, 0.5f, 2, 1.f); }},
        {"scale", [](Tweens& tw, Transform& t) { return tw.scale(t, {2, 0.5f, 1}, 1.f); }},
        {"euler", [](Tweens& tw, Transform& t) { return tw.rotate(t, Vec3(30, 200, 0), 1.f); }},
        {"local euler", [](Tweens& tw, Transform& t) { return tw.localRotate(t, Vec3(0, 0, 90), 1.f); }},
        {"slerp", [](Tweens& tw, Transform& t) { return tw.rotate(t, eulerToQuat({10, 170, 5}), 1.f); }},
        {"local slerp",
         [](Tweens& tw, Transform& t) { return tw.localRotate(t, eulerToQuat({0, -120, 0}), 1.f); }},
        {"look at", [](Tweens& tw, Transform& t) { return tw.lookAt(t, {5, 2, 5}, 1.f); }},
    };
    GameObject& parent = object("parent");
    parent.transform().setLocal({1, 2, 3}, eulerToQuat({0, 33, 10}), {1.5f, 1.5f, 1.5f});
    for (const auto& [name, make] : kinds) {
        GameObject& inlined = parent.createChild("inlined");
        GameObject& called = parent.createChild("called");
        for (GameObject* o : {&inlined, &called})
            o->transform().setLocal({0.5f, 0, -1}, eulerToQuat({5, 40, 0}), {1, 1, 1});
        make(tweens, inlined.transform()).setEase(Ease::InOutSine);
        // The empty callback is the one difference between the two. Start pose, ease and frames
        // are the same, so any difference in bits comes from the road taken.
        make(tweens, called.transform()).setEase(Ease::InOutSine).onUpdate([] {});
        // Thirty frames of 0.03 s reach 0.9 s of a 1 s tween, so the frames compared all lie
        // before the end.
        for (int frame = 0; frame < 30; ++frame) {
            tweens.update(0.03f, 0.03f);
            const Transform& a = inlined.transform();
            const Transform& b = called.transform();
            Vec3 pa = a.localPosition(), pb = b.localPosition(), sa = a.localScale(), sb = b.localScale();
            Quat ra = a.localRotation(), rb = b.localRotation();
            // Comparing bytes is stricter than ==, which calls 0 and -0 equal. The values are
            // copied into locals first because memcmp needs addresses.
            ASSERT_EQ(std::memcmp(&pa, &pb, sizeof(Vec3)), 0) << name << " frame " << frame;
            ASSERT_EQ(std::memcmp(&ra, &rb, sizeof(Quat)), 0) << name << " frame " << frame;
            ASSERT_EQ(std::memcmp(&sa, &sb, sizeof(Vec3)), 0) << name << " frame " << frame;
        }
        const Transform& t = inlined.transform();
        // Two roads that both did nothing would agree on each frame, so the pose also has to
        // differ from its start.
        EXPECT_TRUE(t.localPosition() != Vec3(0.5f, 0, -1) || t.localScale() != Vec3(1) ||
                    angleBetween(t.localRotation(), eulerToQuat({5, 40, 0})) > 1)
            << name << " moved nothing";
        // The tweens still have 0.1 s left and would otherwise run on into the frames of the next
        // kind.
        tweens.killAll();
    }
}

// glm's Euler tween at progress e from `start` to `to`: by each angle's short way or by the
// full difference.
Quat eulerReference(Quat start, Vec3 to, bool shortWay, float e) {
    const Vec3 a = quatToEuler(start);
    const Vec3 change =
        shortWay ? Vec3(deltaAngle(a.x, to.x), deltaAngle(a.y, to.y), deltaAngle(a.z, to.z)) : to - a;
    return eulerToQuat(a + change * e);
}

// The table also uses this negated. A quaternion and its negative are the same rotation, and
// glm::slerp flips one end when their dot product is negative, to take the shorter arc.
const Quat kFarEnd = eulerToQuat({10, 170, 30});
// A thousandth of a degree from the {5, 40, 0} that the tests below start at. That close,
// glm::slerp blends linearly, as dividing by the sine of so small an angle would lose precision.
// Changing either rotation alone would lose this case.
const Quat kNearEnd = eulerToQuat({5, 40.001f, 0});

// One row ties a tween to the rotation it should show along the way and at its end, both worked
// out without the tween system.
struct RotationKind {
    const char* name;
    // Picks the space for the whole row: which rotation is read as the start and which setter
    // places the twin.
    bool local;
    TweenHandle (*make)(Tweens&, Transform&);
    Quat (*reference)(Quat start, float e);  // glm's rotation at progress e, local or world
    Quat (*end)(Quat start);                 // the target it is to land on
};
// Rows with an absolute target ignore the start when giving their end; the two that add need it.
// Multiplying the added turn on the right of the start turns about the object's own axes, and on
// the left about the world's.
const RotationKind kRotationKinds[] = {
    {"local euler", true, [](Tweens& tw, Transform& t) { return tw.localRotate(t, Vec3(30, 200, -10), 1.f); },
     [](Quat s, float e) { return eulerReference(s, Vec3(30, 200, -10), true, e); },
     [](Quat) { return eulerToQuat({30, 200, -10}); }},
    {"world euler beyond 360", false,
     [](Tweens& tw, Transform& t) { return tw.rotate(t, Vec3(0, 720, 45), 1.f, RotateMode::FastBeyond360); },
     [](Quat s, float e) { return eulerReference(s, Vec3(0, 720, 45), false, e); },
     [](Quat) { return eulerToQuat({0, 720, 45}); }},
    {"local shortest", true, [](Tweens& tw, Transform& t) { return tw.localRotate(t, kFarEnd, 1.f); },
     [](Quat s, float e) { return glm::slerp(s, kFarEnd, e); }, [](Quat) { return kFarEnd; }},
    {"world shortest, far side", false, [](Tweens& tw, Transform& t) { return tw.rotate(t, -kFarEnd, 1.f); },
     [](Quat s, float e) { return glm::slerp(s, -kFarEnd, e); }, [](Quat) { return -kFarEnd; }},
    {"local shortest, too close to slerp", true,
     [](Tweens& tw, Transform& t) { return tw.localRotate(t, kNearEnd, 1.f); },
     [](Quat s, float e) { return glm::slerp(s, kNearEnd, e); }, [](Quat) { return kNearEnd; }},
    {"own axes add", true,
     [](Tweens& tw, Transform& t) { return tw.localRotate(t, Vec3(0, 0, 720), 1.f, RotateMode::LocalAxisAdd); },
     [](Quat s, float e) { return s * eulerToQuat(Vec3(0, 0, 720) * e); },
     [](Quat s) { return s * eulerToQuat(Vec3(0, 0, 720)); }},
    {"world axes add", false,
     [](Tweens& tw, Transform& t) { return tw.rotate(t, Vec3(0, 300, 20), 1.f, RotateMode::WorldAxisAdd); },
     [](Quat s, float e) { return eulerToQuat(Vec3(0, 300, 20) * e) * s; },
     [](Quat s) { return eulerToQuat(Vec3(0, 300, 20)) * s; }},
};

// Rotations between their ends take their own sines and cosines and skip the final normalize:
// frame for frame each kind stays within a few ulps of glm's rotation at the same progress,
// set through the same setter on a twin under the same turned and scaled parent.
TEST_F(TransformTween, EveryRotationKindFollowsGlmFrameForFrame) {
    GameObject& parent = object("parent");
    parent.transform().setLocal({1, 2, 3}, eulerToQuat({0, 33, 10}), {1.5f, 1.5f, 1.5f});
    for (const RotationKind& kind : kRotationKinds) {
        Transform& t = parent.createChild("turned").transform();
        Transform& twin = parent.createChild("twin").transform();
        t.setLocalRotation(eulerToQuat({5, 40, 0}));
        // The start is read in the space the tween works in. The second copy stays local in either
        // case, because the final check compares local rotations.
        const Quat start = kind.local ? t.localRotation() : t.rotation(), before = t.localRotation();
        kind.make(tweens, t).setEase(Ease::Linear);
        tweens.update(0.f, 0.f);  // takes the start values
        float elapsed = 0, furthest = 0;
        // Twenty-four frames of 0.04 s stop at 0.96 s, short of the end, which the next test
        // covers.
        for (int frame = 0; frame < 24; ++frame) {
            tweens.update(0.04f, 0.04f);
            elapsed += 0.04f;
            // With a linear ease and a duration of 1 s, the time passed is the progress.
            const Quat expected = kind.reference(start, elapsed / 1.f);
            if (kind.local)
                twin.setLocalRotation(expected);
            else
                twin.setRotation(expected);
            const Quat a = t.localRotation(), b = twin.localRotation();
            // Compares component by component, so the sign counts too: the negated quaternion
            // would fail although it shows the same rotation.
            for (int i = 0; i < 4; ++i) furthest = std::max(furthest, std::abs(a[i] - b[i]));
        }
        EXPECT_LT(furthest, 1e-6f) << kind.name;
        const Quat now = t.localRotation();
        // Even the kind that turns by a thousandth of a degree has to change some bit, or a tween
        // that did nothing could pass its tight limit.
        EXPECT_NE(std::memcmp(&now, &before, sizeof(Quat)), 0) << kind.name << " turned nothing";
        tweens.killAll();
    }
}

// At its end a rotation is placed as its setter places the end value, to the bit: a finished
// tween lands on its target, and a yoyo that played back lands on its start.
TEST_F(TransformTween, AFinishedRotationLandsExactlyOnItsEnd) {
    GameObject& parent = object("parent");
    parent.transform().setLocal({1, 2, 3}, eulerToQuat({0, 33, 10}), {1.5f, 1.5f, 1.5f});
    for (const RotationKind& kind : kRotationKinds) {
        // One pass ends on the target; two yoyo passes end back on the start.
        for (int loops : {1, 2}) {
            Transform& t = parent.createChild("turned").transform();
            Transform& twin = parent.createChild("twin").transform();
            t.setLocalRotation(eulerToQuat({5, 40, 0}));
            const Quat start = kind.local ? t.localRotation() : t.rotation();
            kind.make(tweens, t).setEase(Ease::InOutSine).setLoops(loops, LoopType::Yoyo);
            // The step of 0.03 s doesn't divide a pass of 1 s, so the last frame runs past the end
            // and the pose has to come from the end value itself. The extra 0.05 s makes sure that
            // frame is reached.
            run(float(loops) + 0.05f, 0.03f);
            const Quat end = loops == 1 ? kind.end(start) : start;
            if (kind.local)
                twin.setLocalRotation(end);
            else
                twin.setRotation(end);
            const Quat a = t.localRotation(), b = twin.localRotation();
            EXPECT_EQ(std::memcmp(&a, &b, sizeof(Quat)), 0) << kind.name << ", " << loops << " loop(s)";
            tweens.killAll();
        }
    }
}

TEST_F(TransformTween, ASpeedBasedMoveTakesDistanceOverSpeed) {
    GameObject& o = object();
    bool arrived = false;
    // With a speed-based tween the last number is units per second. The distance is sqrt(36 + 64)
    // = 10, so at 5 it takes 2 s: not there at 1.9 s, there by 2.05 s.
    tweens.move(o.transform(), Vec3(6, 0, 8), 5.f).setSpeedBased().setEase(Ease::Linear).onComplete([&] {
        arrived = true;
    });
    run(1.9f);
    EXPECT_FALSE(arrived);
    run(0.15f);
    EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace engine
