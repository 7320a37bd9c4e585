/*
 * Places colliders, steps the physics world and compares the contact lines that both sides of a
 * pair report. Trigger pairs log enter, stay and exit; solid pairs log hit, touch and part. take()
 * hands over the lines gathered since the last call and empties the log, so a test calls it both
 * to check lines and to drop those it does not care about. Moving a collider shows at the next
 * step, while disabling or destroying one ends its pairs at once.
 */
#include "physics_fixture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
using ContactsTest = PhysicsFixture;

TEST_F(ContactsTest, AnObjectMovingThroughATriggerGetsEnterThenStaysThenExitOnBothSides) {
    auto& zone = collider<BoxCollider>("Zone", {0, 0, 0}, true);
    zone.size = {2, 2, 2};
    auto& ball = collider<SphereCollider>("Ball", {-3, 0, 0});
    ball.radius = 0.5f;

    std::vector<Lines> steps;
    // Step i puts the ball at x = -3 + 0.5 * i. The zone reaches 1 from its centre and the ball
    // 0.5, so i = 3 (x = -1.5) is the first contact, i = 9 (x = 1.5) the last, and i = 10 (x = 2)
    // is outside. Touching exactly at the edge counts as contact.
    for (float x = -3; x <= 3.01f; x += 0.5f) {
        ball.transform().setPosition({x, 0, 0});
        physics.step();
        steps.push_back(take());
    }
    // The ball touches the zone while |x| <= 1.5: from x = -1.5 to 1.5.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(steps[size_t(i)].empty()) << i;
    EXPECT_EQ(steps[3], (Lines{"Zone enter Ball", "Ball enter Zone"}));
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(steps[size_t(i)], (Lines{"Zone stay Ball", "Ball stay Zone"})) << i;
    EXPECT_EQ(steps[10], (Lines{"Zone exit Ball", "Ball exit Zone"}));
    for (size_t i = 11; i < steps.size(); ++i) EXPECT_TRUE(steps[i].empty()) << i;
}

TEST_F(ContactsTest, TheOtherCollidersTagIsAtHand) {
    struct TagCheck : Component {
        std::string seen;
        void onTriggerEnter(Collider& other) override { seen = other.gameObject().tag(); }
    };
    auto& zone = collider<BoxCollider>("Zone", {0, 0, 0}, true);
    // Added beside the collider on the same object, which shows that contact calls reach other
    // components there.
    auto& check = zone.gameObject().addComponent<TagCheck>();
    auto& player = collider<SphereCollider>("Player", {0, 0, 0});
    player.gameObject().setTag("Player");
    physics.step();
    EXPECT_EQ(check.seen, "Player");
}

TEST_F(ContactsTest, LeavingWhileOverlappingEndsThePairAtOnceOnBothSides) {
    struct Case {
        const char* how;
        void (*leave)(World&, Collider&);
    };
    const Case cases[] = {
        {"collider disabled", [](World&, Collider& c) { c.setEnabled(false); }},
        {"object deactivated", [](World&, Collider& c) { c.gameObject().setActive(false); }},
        {"object destroyed",
         [](World& w, Collider& c) {
             w.destroy(c.gameObject());
             // destroy() alone only marks the object; the flush makes it leave now, without
             // waiting for the end of a frame.
             w.flushDestroyed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        collider<BoxCollider>("Zone", {0, 0, 0}, true);
        auto& ball = collider<SphereCollider>("Ball", {0, 0, 0});
        physics.step();
        take();
        c.leave(world, ball);
        // No step runs between leaving and this check, so the exits must come from the leaving
        // itself.
        EXPECT_EQ(take(), (Lines{"Zone exit Ball", "Ball exit Zone"}));
        EXPECT_EQ(physics.pairCount(), 0);
        physics.step();
        EXPECT_TRUE(take().empty()) << "no second exit, no new enter";
        // Empties the scene so the next case starts without colliders. Counting down with i-- > 0
        // visits index 0 and stops there although size_t has no negative values: two roots give 1,
        // then 0.
        for (size_t i = world.activeScene()->rootCount(); i-- > 0;)
            world.destroy(world.activeScene()->root(i));
        world.flushDestroyed();
        take();
    }
}

TEST_F(ContactsTest, ADisabledColliderGivesBothSidesAnExitAndReturnsWithAnEnter) {
    collider<BoxCollider>("Zone", {0, 0, 0}, true);
    auto& ball = collider<SphereCollider>("Ball", {0, 0, 0});
    physics.step();
    take();
    ball.setEnabled(false);
    EXPECT_EQ(take(), (Lines{"Zone exit Ball", "Ball exit Zone"}));
    physics.step();
    EXPECT_TRUE(take().empty());
    ball.setEnabled(true);
    physics.step();
    // The pair ended when the ball was disabled, so coming back starts a new one with an enter and
    // not a stay.
    EXPECT_EQ(take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(ContactsTest, TwoSolidCollidersCollideWithANormalTowardTheReceiver) {
    auto& wall = collider<BoxCollider>("Wall", {0, 0, 0});
    wall.size = {1, 4, 4};
    // The wall's face is at x = 0.5 and the ball reaches from 0.4 to 1.4, so they overlap by 0.1.
    // The contact point is expected on the wall's face.
    auto& ball = collider<SphereCollider>("Ball", {0.9f, 0, 0});
    ball.radius = 0.5f;
    physics.step();
    EXPECT_EQ(take(), (Lines{"Wall hit Ball", "Ball hit Wall"}));
    auto* wallLog = wall.getComponent<ContactLog>();
    auto* ballLog = ball.getComponent<ContactLog>();
    EXPECT_NEAR(ballLog->lastNormal.x, 1.f, 1e-4f) << "pushes the ball away from the wall";
    EXPECT_NEAR(wallLog->lastNormal.x, -1.f, 1e-4f);
    EXPECT_NEAR(ballLog->lastPoint.x, 0.5f, 1e-4f);
    physics.step();
    EXPECT_EQ(take(), (Lines{"Wall touch Ball", "Ball touch Wall"}));
    // The ball now starts at x = 1.5, well clear of the face at 0.5.
    ball.transform().setPosition({2, 0, 0});
    physics.step();
    EXPECT_EQ(take(), (Lines{"Wall part Ball", "Ball part Wall"}));
}

TEST_F(ContactsTest, ATriggerTurnedSolidEndsOneKindAndStartsTheOther) {
    auto& zone = collider<BoxCollider>("Zone", {0, 0, 0}, true);
    collider<SphereCollider>("Ball", {0, 0, 0});
    physics.step();
    take();
    zone.isTrigger = false;
    physics.step();
    // The step closes the trigger pair before it opens the solid one, so neither side is in both
    // kinds of contact at once.
    EXPECT_EQ(take(), (Lines{"Zone exit Ball", "Ball exit Zone", "Zone hit Ball", "Ball hit Zone"}));
}

TEST_F(ContactsTest, ShapesTouchOnlyWhereTheyReallyOverlap) {
    struct Case {
        const char* what;
        Vec3 at;
        float yaw;  // of the first box
        bool sphere;
        bool touching;
    };
    // The boxes measure 1 on a side, so they touch below a distance of 1. Turned by 45 degrees,
    // the first reaches 0.707 along x, which moves the limit to 1.207, between 1.15 and 1.25. In
    // the diamond case the second box's corner is at (0.5, 0.5), inside the diamond's bounds, but
    // 0.5 + 0.5 exceeds 0.707. The sphere at (0.9, 0.9) is 0.566 from the corner, more than its
    // radius of 0.5; at 0.95 it is 0.45 from the face.
    const Case cases[] = {
        {"boxes side by side", {1.01f, 0, 0}, 0, false, false},
        {"boxes just overlapping", {0.99f, 0, 0}, 0, false, true},
        {"turned box reaching out", {1.15f, 0, 0}, 45, false, true},
        {"turned box short of it", {1.25f, 0, 0}, 45, false, false},
        {"bounds overlap, diamond misses corner", {1.f, 0, 1.f}, 45, false, false},
        {"sphere off a box corner", {0.9f, 0, 0.9f}, 0, true, false},
        {"sphere on a box face", {0.95f, 0, 0}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& a = collider<BoxCollider>("A", {0, 0, 0}, true);
        a.transform().setEulerAngles({0, c.yaw, 0});
        if (c.sphere)
            collider<SphereCollider>("B", c.at).radius = 0.5f;
        else
            collider<BoxCollider>("B", c.at);
        physics.step();
        EXPECT_EQ(physics.pairCount(), c.touching ? 1 : 0);
        // Clears the scene for the next case; the take() at the end throws away the lines this
        // case caused.
        for (size_t i = world.activeScene()->rootCount(); i-- > 0;)
            world.destroy(world.activeScene()->root(i));
        world.flushDestroyed();
        take();
    }
}

TEST_F(ContactsTest, CollidersOnInactiveObjectsOrTheSameObjectDoNotPair) {
    auto& a = collider<BoxCollider>("A", {0, 0, 0}, true);
    // This sphere overlaps the box on its own object, and B sits on the same spot but is inactive.
    // Pairing either of them would make the count nonzero.
    a.gameObject().addComponent<SphereCollider>();
    auto& b = collider<BoxCollider>("B", {0, 0, 0});
    b.gameObject().setActive(false);
    physics.step();
    EXPECT_EQ(physics.pairCount(), 0);
    EXPECT_TRUE(take().empty());
}

TEST_F(ContactsTest, APairEndedByAnEarlierHandlerGetsNeitherEnterNorExit) {
    // Disables its victim at the first enter it hears, then forgets it, so later enters have no
    // effect.
    struct Remover : Component {
        Collider* victim = nullptr;
        void onTriggerEnter(Collider&) override {
            if (victim) victim->setEnabled(false);
            victim = nullptr;
        }
    };
    auto& zone = collider<BoxCollider>("Zone", {0, 0, 0}, true);
    // Left covers x from -0.9 to -0.3 and Right from 0.3 to 0.9. Both overlap the zone, which ends
    // at 0.5 on either side, but not each other, so one step finds two pairs.
    collider<SphereCollider>("Left", {-0.6f, 0, 0}).radius = 0.3f;
    auto& right = collider<SphereCollider>("Right", {0.6f, 0, 0});
    right.radius = 0.3f;
    zone.gameObject().addComponent<Remover>().victim = &right;
    physics.step();
    // The Left pair is reported first, and its handler disables Right before that pair's turn.
    // Right never got an enter, so it gets no exit either.
    EXPECT_EQ(take(), (Lines{"Zone enter Left", "Left enter Zone"}));
    EXPECT_EQ(physics.pairCount(), 1);
}

TEST_F(ContactsTest, DisabledComponentsStillHearContacts) {
    auto& zone = collider<BoxCollider>("Zone", {0, 0, 0}, true);
    // Only the log component is disabled. Disabling the collider would take it out of the contacts
    // altogether.
    zone.getComponent<ContactLog>()->setEnabled(false);
    collider<SphereCollider>("Ball", {0, 0, 0});
    physics.step();
    EXPECT_EQ(take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(ContactsTest, APhysicsWorldMadeLaterFindsTheCollidersAlreadyThere) {
    World other;
    other.createScene("late");
    other.createObject("A").addComponent<BoxCollider>();
    other.createObject("B").addComponent<SphereCollider>();
    // Built after the colliders, so it has to collect those already present. Being declared after
    // other, it is also destroyed before the world it was given.
    PhysicsWorld late(other);
    late.step();
    EXPECT_EQ(late.colliderCount(), 2);
    EXPECT_EQ(late.pairCount(), 1);
    EXPECT_EQ(physics.colliderCount(), 0) << "worlds keep their own colliders";
}

TEST_F(ContactsTest, AClonedColliderTakesPartOnItsOwn) {
    auto& zone = collider<BoxCollider>("Zone", {0, 0, 0}, true);
    zone.size = {3, 1, 1};
    GameObject& copy = world.instantiate(zone.gameObject());
    EXPECT_TRUE(copy.getComponent<BoxCollider>()->isTrigger);
    collider<SphereCollider>("Ball", {0, 0, 0});
    physics.step();
    // The clone carries over the size, the trigger flag and the place of the original. The pairs
    // are ball with zone, ball with copy, and zone with copy, so two triggers pair with each other
    // as well.
    EXPECT_EQ(physics.pairCount(), 3) << "the ball is in both zones, and the zones overlap";
}

}  // namespace
}  // namespace engine
