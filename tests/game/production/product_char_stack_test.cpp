/*
 * Checks how a character takes a product: SetProductObj raises the carrying flag at once, the
 * product then flies to the hands over several frames, and only on landing does it become their
 * child. RemoveProduct ends this at any stage and lowers the flag. The tests compare positions
 * during the flight with a separate calculation of the same curve.
 */
#include "production_fixture.h"

#include "game/production/product_char_stack.h"

using namespace game;
using namespace game::testing;

namespace {

constexpr char kCarrier[] = R"({"parameters": [{"name": "Carrying", "type": "bool"}],
                               "states": [{"name": "Idle"}], "defaultState": "Idle"})";

struct ProductCharStackTest : ProductionFixture {
    // The world owns all four objects, so these plain pointers last as long as the fixture.
    engine::GameObject* worker = nullptr;
    engine::GameObject* hands = nullptr;
    engine::Animator* anim = nullptr;
    ProductCharStack* stack = nullptr;

    ProductCharStackTest() {
        worker = &world.createObject("Worker");
        worker->transform().setPosition({4, 0, 0});
        hands = &worker->createChild("Hands");
        hands->transform().setLocalPosition({0, 1, 0.5f});
        anim = &worker->addComponent<engine::Animator>();
        anim->setController(controller(kCarrier));
        stack = &worker->addComponent<ProductCharStack>();
        stack->stackPosParent = *hands;
        stack->charAnim = *anim;
    }

    // A quadratic curve whose control point lies 2 units above the midpoint, which lifts the
    // middle by 1. From (0, 0, 0) to (4, 1, 0.5), t = 0.5 gives (2, 1.5, 0.25).
    static engine::Vec3 bezier(engine::Vec3 start, engine::Vec3 end, float t) {
        engine::Vec3 control = start + (end - start) * 0.5f + engine::Vec3(0, 2, 0);
        return (1 - t) * (1 - t) * start + 2 * (1 - t) * t * control + t * t * end;
    }
};

TEST_F(ProductCharStackTest, AProductFliesAlongTheArcIntoTheHandsOfAMovingCharacter) {
    ProductObj& product = makeProduct();
    stack->SetProductObj(product);
    EXPECT_TRUE(anim->getBool("Carrying"));
    EXPECT_TRUE(stack->HasProduct());
    const engine::Vec3 start{0, 0, 0};

    advance(0.1f);
    // The end point is where the hands are now, so the arc bends after a moving character.
    worker->transform().setPosition({4, 0, 3});
    frame();
    // Ten frames plus one after the character moved make 0.11 s. The expected point uses the new
    // hand position for the whole curve.
    const float t = 0.11f / ProductCharStack::kFlightSeconds;
    EXPECT_TRUE(near(product.transform().position(), bezier(start, hands->transform().position(), t), 1e-3f));
    EXPECT_EQ(product.gameObject().parent(), nullptr);

    advance(0.25f);
    EXPECT_EQ(product.gameObject().parent(), hands);
    EXPECT_EQ(product.transform().localPosition(), engine::Vec3(0, 0, 0));
    // The position is exact on landing, while the rotation gets another 0.35 s to settle.
    advance(0.35f);
    EXPECT_TRUE(near(product.transform().localRotation(), engine::Quat(1, 0, 0, 0)));
}

TEST_F(ProductCharStackTest, AProductSpinsInFlightOnlyWhenItsRotateCollectIsSet) {
    for (bool spin : {true, false}) {
        ProductObj& product = makeProduct();
        product.rotateCollect = spin;
        stack->SetProductObj(product);
        advance(0.1f);
        const float turned = engine::angleBetween(product.transform().rotation(), engine::Quat(1, 0, 0, 0));
        if (spin)
            EXPECT_GT(turned, 30.f);
        else
            EXPECT_LT(turned, 0.01f);
        // Lets the flight end and empties the hands before the second product.
        advance(0.7f);
        stack->RemoveProduct();
    }
}

TEST_F(ProductCharStackTest, RemovingDuringTheFlightLeavesTheProductDetachedInMidAir) {
    ProductObj& product = makeProduct();
    stack->SetProductObj(product);
    advance(0.15f);
    const engine::Vec3 midAir = product.transform().position();
    ASSERT_GT(midAir.y, 0.5f);

    EXPECT_EQ(stack->RemoveProduct(), &product);
    EXPECT_FALSE(anim->getBool("Carrying"));
    EXPECT_FALSE(stack->HasProduct());
    // Waits beyond the end of the flight, so a flight that was still running would move or attach
    // the product.
    advance(0.5f);
    EXPECT_EQ(product.gameObject().parent(), nullptr);
    EXPECT_TRUE(near(product.transform().position(), midAir));
}

}  // namespace
