/*
 * Checks how a ProductStack slot takes, places, loses and gives up a product, and how
 * SkinStackSettings finds the offsets used for placing. Each slot test builds a slot with makeSlot
 * and hands a product from the fixture to SetProductObj. Holding the product takes effect inside
 * that call, while the pose is reached over later frames, so tests read the pose after advancing
 * time. Offsets are relative to the anchor, and they come out as zero when the slot has no
 * settings or the lookup fails.
 */
#include "production_fixture.h"

#include "engine/log/log.h"
#include "game/production/product_stack.h"
#include "game/production/stack_settings.h"

using namespace game;
using namespace game::testing;

namespace {

// Both pointers refer to objects in the fixture's world and own nothing.
struct Slot {
    ProductStack* stack = nullptr;
    engine::GameObject* anchor = nullptr;
};

struct ProductStackTest : ProductionFixture {
    Slot makeSlot(bool withSettings, std::vector<ProductSettings> settings = {}) {
        engine::GameObject& o = world.createObject("Slot");
        // The slot is moved and turned so that local and world values differ. Its yaw leaves the
        // anchor straight above it at (5, 1, 0), and a product that kept zero rotation in world
        // space would fail the local rotation checks.
        o.transform().setPosition({5, 0, 0});
        o.transform().setEulerAngles({0, 90, 0});
        engine::GameObject& anchor = o.createChild("Anchor");
        anchor.transform().setLocalPosition({0, 1, 0});
        // With false the component is left off and the given settings are ignored; true with an
        // empty list still adds the component.
        if (withSettings) o.addComponent<SkinStackSettings>().settingAr = std::move(settings);
        auto& stack = o.addComponent<ProductStack>();
        stack.stackPosParent = anchor;
        return {&stack, &anchor};
    }
};

TEST_F(ProductStackTest, ASlotWithoutSettingsPlacesEveryProductAtTheAnchorWithZeroRotation) {
    struct Case {
        ProductId id;
        FruitSkinId fruit;
        engine::Vec3 from;
        engine::Vec3 euler;
    };
    // The last case already starts at the anchor's world position, (5, 1, 0), so it has only the
    // slot's 90 degree turn to make up.
    const Case cases[] = {{ProductId::Fruit, FruitSkinId::Blueberry, {-3, 2, 1}, {0, 45, 0}},
                          {ProductId::CandyBox, FruitSkinId::Pumpkin, {0, 0, 9}, {30, 0, 80}},
                          {ProductId::MilkBottle, FruitSkinId::Strawberry, {5, 1, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        Slot slot = makeSlot(false);
        ProductObj& product = makeProduct(c.id, c.fruit);
        product.transform().setPosition(c.from);
        product.transform().setEulerAngles(c.euler);
        slot.stack->SetProductObj(product);
        // Held from the call on; the tweens are only visual.
        EXPECT_TRUE(slot.stack->HasProduct());
        EXPECT_EQ(slot.stack->productId(), c.id);
        EXPECT_EQ(product.gameObject().parent(), slot.anchor);
        // This runs 35 frames of 10 ms, by which the product must have come to rest.
        advance(0.35f);
        EXPECT_TRUE(near(product.transform().localPosition(), {0, 0, 0}));
        EXPECT_TRUE(near(product.transform().localRotation(), engine::Quat(1, 0, 0, 0)));
        EXPECT_TRUE(near(product.transform().position(), slot.anchor->transform().position()));
    }
}

TEST_F(ProductStackTest, APlacedProductMovesToTheOffsetsOfItsKindAndSkin) {
    // Strawberry comes first with other offsets, so taking the first skin of the kind instead of
    // the matching one would fail.
    Slot slot = makeSlot(true, {{ProductId::Fruit,
                                 {{FruitSkinId::Strawberry, {0, 0, 0}, {1, 0, 0}},
                                  {FruitSkinId::Blueberry, {0, 90, 0}, {0, 0.5f, 0}}}}});
    ProductObj& product = makeProduct(ProductId::Fruit, FruitSkinId::Blueberry);
    slot.stack->SetProductObj(product);
    advance(0.35f);
    EXPECT_TRUE(near(product.transform().localPosition(), {0, 0.5f, 0}));
    EXPECT_TRUE(near(product.transform().localRotation(), engine::eulerToQuat({0, 90, 0})));
}

TEST_F(ProductStackTest, TheFirstOfTwoSettingsEntriesForAProductKindIsUsed) {
    SkinStackSettings& settings = world.createObject("Settings").addComponent<SkinStackSettings>();
    settings.settingAr = {
        {ProductId::Candy, {{FruitSkinId::Strawberry, {0, 0, 0}, {1, 1, 1}}}},
        {ProductId::Candy,
         {{FruitSkinId::Strawberry, {0, 0, 0}, {2, 2, 2}}, {FruitSkinId::Pumpkin, {0, 0, 0}, {3, 3, 3}}}}};
    // The second pass checks that the first lookup leaves nothing behind that changes the answer.
    for (int lookup = 0; lookup < 2; ++lookup) {
        const SkinSettings* found = settings.GetSkinSettings(ProductId::Candy, FruitSkinId::Strawberry);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->stackPosOffset, engine::Vec3(1, 1, 1));
    }
    // The first entry of the kind decides even when only a later one has the skin.
    engine::LogCapture log;
    EXPECT_EQ(settings.GetSkinSettings(ProductId::Candy, FruitSkinId::Pumpkin), nullptr);
    EXPECT_TRUE(log.contains("There is no FruitSkinId named Pumpkin in collection."));
}

TEST_F(ProductStackTest, AKindOrSkinMissingFromTheSettingsIsLoggedAndPlacedWithZeroOffsets) {
    struct Case {
        ProductId id;
        FruitSkinId fruit;
        const char* line;
    };
    // The first case fails on the kind, the second finds Fruit but not the skin, and the logged
    // line names the part that failed.
    const Case cases[] = {
        {ProductId::JellyBall, FruitSkinId::Strawberry,
         "There is no ProductId named JellyBall in collection."},
        {ProductId::Fruit, FruitSkinId::Pumpkin, "There is no FruitSkinId named Pumpkin in collection."}};
    for (const Case& c : cases) {
        // The only entry has non-zero offsets, so using it as a fallback would show in the pose.
        Slot slot = makeSlot(true, {{ProductId::Fruit, {{FruitSkinId::Strawberry, {0, 45, 0}, {1, 0, 0}}}}});
        ProductObj& product = makeProduct(c.id, c.fruit);
        engine::LogCapture log;
        slot.stack->SetProductObj(product);
        // Exactly one line is expected, so a missing kind must not be followed by a complaint
        // about the skin.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.line);
        EXPECT_EQ(log.lines()[0].context, "Slot");
        advance(0.35f);
        EXPECT_TRUE(near(product.transform().localPosition(), {0, 0, 0}));
        EXPECT_TRUE(near(product.transform().localRotation(), engine::Quat(1, 0, 0, 0)));
    }
}

TEST_F(ProductStackTest, HasProductIsFalseOnceTheHeldProductWasDestroyed) {
    Slot slot = makeSlot(false);
    ProductObj& product = makeProduct();
    slot.stack->SetProductObj(product);
    // This is well short of the 0.35 s that other tests allow for placing, so the product is
    // destroyed early in its stay.
    advance(0.1f);
    world.destroy(product.gameObject());
    // The slot must notice the loss before another frame runs, and still report it after one.
    EXPECT_FALSE(slot.stack->HasProduct());
    EXPECT_EQ(slot.stack->productId(), ProductId::Non);
    frame();
    EXPECT_FALSE(slot.stack->HasProduct());
    EXPECT_EQ(slot.stack->RemoveProduct(), nullptr);
}

TEST_F(ProductStackTest, RemovingDetachesTheProductWhereItIsAndEmptiesTheSlot) {
    Slot slot = makeSlot(false);
    EXPECT_EQ(slot.stack->RemoveProduct(), nullptr);
    ProductObj& product = makeProduct();
    slot.stack->SetProductObj(product);
    advance(0.35f);
    // The position is copied before removal, because detaching has to keep the world position
    // although the parent changes.
    const engine::Vec3 at = product.transform().position();
    EXPECT_EQ(slot.stack->RemoveProduct(), &product);
    EXPECT_EQ(product.gameObject().parent(), nullptr);
    EXPECT_TRUE(near(product.transform().position(), at));
    EXPECT_FALSE(slot.stack->HasProduct());
    EXPECT_EQ(slot.stack->RemoveProduct(), nullptr);
}

}  // namespace
