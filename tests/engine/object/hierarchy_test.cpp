/*
 * Checks how game objects in a World are arranged in trees and how components are found on them.
 * The tests create a scene first, then objects and children, and read positions, parents, sibling
 * order and lookups back through the public calls. Two tests look at the rotation helpers by
 * themselves. Destruction takes two steps, destroy and then flushDestroyed, and the tests that
 * depend on something being gone run both before they look.
 */
#include "engine/object/world.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// The tolerance is absolute and applies to each component, which suits the small coordinates and
// the angles in degrees used here.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Speed : Component {
    // The clone test sets another value than this default, so a clone with a freshly made
    // component would be noticed.
    float value = 1;
};

struct Shape : Component {};
struct Circle : Shape {};
struct Square : Shape {};
// Stands outside Component, so finding one means crossing from an object's Component part to an
// unrelated base.
struct Tappable {
    virtual ~Tappable() = default;
    int taps = 0;
};
// Its Component part does not start the object, and it is also a class outside Component.
struct TappableCircle : Tappable, Circle {};

TEST(Hierarchy, WorldPositionFollowsParentRotationAndScale) {
    World world;
    world.createScene("s");
    GameObject& parent = world.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = parent.createChild("c");
    child.transform().setLocalPosition({0, 0, 1});
    // +Z turned 90 degrees about Y points along +X, scaled by 2.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 0});
    // Undoes the parent step by step: 12 - 10 leaves 2 along X, turning back makes that 2 along Z,
    // and dividing by the scale of 2 gives 1.
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST(Hierarchy, ReparentingKeepsTheWorldPositionOnlyWhenAsked) {
    World world;
    world.createScene("s");
    GameObject& a = world.createObject("a");
    a.transform().setPosition({5, 0, 0});
    GameObject& b = world.createObject("b");
    b.transform().setPosition({1, 2, 3});
    b.setParent(&a, KeepWorldPosition::Yes);
    expectNear(b.transform().position(), {1, 2, 3});
    // Keeping the world position means new local numbers: x becomes 1 - 5 = -4.
    expectNear(b.transform().localPosition(), {-4, 2, 3});
    // Without keeping it, the local numbers stay as they are and, with no parent left, become the
    // world position.
    b.setParent(nullptr, KeepWorldPosition::No);
    expectNear(b.transform().position(), {-4, 2, 3});
}

TEST(Hierarchy, AnObjectCannotBecomeItsOwnDescendant) {
    World world;
    world.createScene("s");
    GameObject& a = world.createObject("a");
    GameObject& b = a.createChild("b");
    // The request is ignored as a whole: b stays under a, and a stays a root. Accepting it would
    // close a loop that a walk to the root could not leave.
    a.setParent(&b);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Hierarchy, EulerAnglesRoundTrip) {
    // Angles must come back within the same turn, so 350 returns as 350 and not as -10, and 300
    // not as -60.
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 350, 0), Vec3(45, 0, 270), Vec3(300, 120, 15)}) {
        Vec3 back = quatToEuler(eulerToQuat(e));
        // Compares the rotations as well as the numbers, because different triples of angles can
        // describe the same rotation.
        EXPECT_LT(angleBetween(eulerToQuat(back), eulerToQuat(e)), 0.01f);
        expectNear(back, e);
    }
}

// Euler rotations skip the sine of an axis that does not turn; the result must be glm's to the
// bit, zeros of either sign included (a -0 angle gives a -0 component).
TEST(Hierarchy, ATurnAboutAnAxisIsAngleAxisBitForBit) {
    for (float degrees : {0.f, -0.f, 1e-30f, -1e-30f, 90.f, -45.f, 359.9f, 720.f}) {
        for (Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
            Quat mine = turnAbout(degrees * kDegToRad, axis);
            Quat glms = glm::angleAxis(degrees * kDegToRad, axis);
            // memcmp is needed because == treats 0 and -0 as equal and would hide a wrong sign.
            EXPECT_EQ(std::memcmp(&mine, &glms, sizeof(Quat)), 0) << degrees;
        }
    }
}

TEST(Hierarchy, SiblingIndexReordersChildren) {
    World world;
    world.createScene("s");
    GameObject& p = world.createObject("p");
    GameObject& a = p.createChild("a");
    GameObject& b = p.createChild("b");
    GameObject& c = p.createChild("c");
    // The order goes from a, b, c to c, a, b here, and to c, b, a once a is moved last.
    c.setAsFirstSibling();
    EXPECT_EQ(&p.child(0), &c);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setAsLastSibling();
    EXPECT_EQ(&p.child(2), &a);
    EXPECT_EQ(b.siblingIndex(), 1);
}

TEST(Hierarchy, LookupsFindComponentsInChildrenAndParentsWithInactiveOnesWhenAsked) {
    World world;
    world.createScene("s");
    GameObject& root = world.createObject("root");
    GameObject& mid = root.createChild("mid");
    GameObject& leaf = mid.createChild("leaf");
    auto& speed = leaf.addComponent<Speed>();
    auto& top = root.addComponent<Speed>();
    // The search begins with the object itself, so root finds its own component before the one on
    // the leaf. The search through parents begins the same way.
    EXPECT_EQ(root.getComponentInChildren<Speed>(), &top);
    EXPECT_EQ(mid.getComponentInChildren<Speed>(), &speed);
    EXPECT_EQ(leaf.getComponentInParent<Speed>(), &speed);
    EXPECT_EQ(mid.getComponentInParent<Speed>(), &top);
    EXPECT_EQ(root.getComponentsInChildren<Speed>().size(), 2u);

    // The leaf's own flag is untouched; its component drops out of the lookups because an ancestor
    // is inactive.
    mid.setActive(false);
    EXPECT_EQ(mid.getComponentInChildren<Speed>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Speed>(IncludeInactive::Yes), &speed);
    EXPECT_EQ(root.getComponentsInChildren<Speed>().size(), 1u);
    EXPECT_EQ(world.findFirstObjectOfType<Speed>(), &top);
    EXPECT_EQ(world.findObjectsOfType<Speed>(IncludeInactive::Yes).size(), 2u);
    // Lookup by path still reaches the leaf although mid is inactive at this point.
    EXPECT_EQ(root.find("mid/leaf"), &leaf);
    EXPECT_EQ(root.find("mid/none"), nullptr);
}

TEST(Hierarchy, CloningKeepsNamesFlagsTransformsAndComponentSettings) {
    World world;
    world.createScene("s");
    GameObject& original = world.createObject("Fruit_PRF");
    original.setTag("Player");
    original.transform().setLocalPosition({1, 2, 3});
    original.addComponent<Speed>().value = 4.5f;
    GameObject& hidden = original.createChild("Leaf (1)");
    // An inactive child must be copied as well, and its copy must stay inactive.
    hidden.setActive(false);

    GameObject& clone = world.instantiate(original);
    EXPECT_EQ(clone.name(), "Fruit_PRF");
    EXPECT_EQ(clone.tag(), "Player");
    expectNear(clone.transform().localPosition(), {1, 2, 3});
    ASSERT_NE(clone.getComponent<Speed>(), nullptr);
    EXPECT_EQ(clone.getComponent<Speed>()->value, 4.5f);
    // The settings are equal but the component is another object, so changing the clone leaves the
    // original alone.
    EXPECT_NE(clone.getComponent<Speed>(), original.getComponent<Speed>());
    ASSERT_EQ(clone.childCount(), 1u);
    EXPECT_EQ(clone.child(0).name(), "Leaf (1)");
    EXPECT_FALSE(clone.child(0).activeSelf());
    EXPECT_NE(clone.instanceId(), original.instanceId());
}

TEST(Hierarchy, ComponentLookupsAnswerWhatACastAnswersEveryTime) {
    World world;
    world.createScene("s");
    GameObject& o = world.createObject("o");
    Square& square = o.addComponent<Square>();
    // Added between the other two, so it comes before the plain circle in lookups for Circle but
    // after the square in those for Shape.
    TappableCircle& both = o.addComponent<TappableCircle>();
    Circle& circle = o.addComponent<Circle>();
    for (int round = 0; round < 2; ++round) {  // the second round reads the answers kept by the first
        SCOPED_TRACE(round);
        EXPECT_EQ(o.getComponent<Shape>(), &square);
        // Tappable is the first base, so the Circle part lies at another address than the whole
        // object. A lookup that reused the pointer without adjusting it would fail this
        // comparison.
        EXPECT_EQ(o.getComponent<Circle>(), static_cast<Circle*>(&both));
        EXPECT_EQ(o.getComponent<Tappable>(), static_cast<Tappable*>(&both));
        EXPECT_EQ(o.getComponent<TappableCircle>(), &both);
        EXPECT_EQ(o.getComponent<Speed>(), nullptr);
        std::vector<Circle*> circles;
        o.getComponents(circles);
        EXPECT_EQ(circles, (std::vector<Circle*>{&both, &circle}));
        std::vector<Component*> all;
        o.getComponents(all);
        EXPECT_EQ(all, (std::vector<Component*>{&square, &both, &circle}));
    }
    world.destroy(both);
    // The answers kept during the loop still name the destroyed component and must not survive
    // this. Circle now resolves to the one left, and Tappable to nothing.
    world.flushDestroyed();
    EXPECT_EQ(o.getComponent<Circle>(), &circle);
    EXPECT_EQ(o.getComponent<Tappable>(), nullptr);
}

TEST(Hierarchy, AHandleToAFreedSlotStaysEmptyWhenTheSlotIsReused) {
    World world;
    world.createScene("s");
    Handle<GameObject> old(world.createObject("a"));
    world.destroy(*old);
    world.flushDestroyed();
    // If this object takes over the freed slot, a handle that compared slots alone would now point
    // at b.
    GameObject& fresh = world.createObject("b");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Handle<GameObject>(fresh));
}

}  // namespace
}  // namespace engine
