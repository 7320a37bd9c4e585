/*
 * Loads the product templates from the project's own assets folder, instantiates them in the
 * fixture's world and checks the parts that game code relies on. One test goes through the product
 * kinds and checks identity, skin manager and mesh; the other changes the skin of fruit-based
 * products and watches the renderer's colour and the spark.
 */
#include "production_fixture.h"

#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "game/production/product_id_name.h"

#include <string>

using namespace game;
using namespace game::testing;

namespace {

struct ProductTemplatesTest : ProductionFixture {
    ProductTemplatesTest() {
        // The base constructor has just pointed the assets root at the scratch folder, so this has
        // to run after it. Clearing the templates makes later lookups read from the new root.
        engine::setAssetsRoot(std::filesystem::path(FACTORY_SOURCE_DIR) / "assets");
        engine::Templates::instance().clear();
    }
};

TEST_F(ProductTemplatesTest, EveryProductKindHasATemplateWithItsKindASkinAndAMesh) {
    const ProductId kinds[] = {
        ProductId::Fruit,          ProductId::FruitJar,       ProductId::JellyBall,
        ProductId::Candy,          ProductId::CandyCoco,      ProductId::CandyBox,
        ProductId::StrawBale,      ProductId::MilkBottle,     ProductId::LiquidChocolate,
        ProductId::SolidChocolate, ProductId::DipedChocolate, ProductId::PackagedChocolate};
    for (ProductId kind : kinds) {
        // The file name follows from the kind, so Fruit is looked up as
        // templates/products/PRF_Product_Fruit.template.json.
        const std::string name = "PRF_Product_" + std::string(productIdName(kind));
        engine::LogCapture log;
        const engine::GameObject* prf =
            engine::Templates::instance().get("templates/products/" + name + ".template.json");
        ASSERT_NE(prf, nullptr) << name;
        // A template may come back non-null and still have logged errors while loading, so both
        // are checked.
        EXPECT_EQ(log.countAtLevel(engine::LogLevel::Error), 0) << name;
        EXPECT_EQ(prf->name(), name);
        engine::GameObject& product = world.instantiate(*prf);
        auto* obj = product.getComponent<ProductObj>();
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_EQ(obj->productId(), kind);
        // Two null pointers would also compare equal, which is why the next check is needed.
        EXPECT_EQ(obj->SkinManager(), product.getComponent<FruitSkinManager>()) << name;
        EXPECT_NE(obj->SkinManager(), nullptr) << name;
        EXPECT_NE(product.getComponent<engine::MeshRenderer>(), nullptr) << name;
    }
}

TEST_F(ProductTemplatesTest, FruitBasedProductsShowTheirFruitAndSparkleWhenGolden) {
    for (const char* name :
         {"PRF_Product_Fruit", "PRF_Product_FruitJar", "PRF_Product_JellyBall", "PRF_Product_Candy"}) {
        const engine::GameObject* prf =
            engine::Templates::instance().get(std::string("templates/products/") + name + ".template.json");
        ASSERT_NE(prf, nullptr) << name;
        engine::GameObject& product = world.instantiate(*prf);
        auto* skin = product.getComponent<FruitSkinManager>();
        auto* renderer = product.getComponent<engine::MeshRenderer>();
        auto* spark = product.find("GoldSpark")->getComponent<engine::ParticleBurst>();
        // Colours are copied because SetSkin changes the renderer's own value.
        const engine::Color strawberry = renderer->color;

        skin->SetSkin(FruitSkinId::Blueberry, GoldenObjState::Basic);
        const engine::Color blueberry = renderer->color;
        EXPECT_NE(blueberry, strawberry) << name;
        EXPECT_FALSE(spark->isPlaying()) << name;
        // The fruit stays the same, so a change of colour here can come only from the golden
        // state.
        skin->SetSkin(FruitSkinId::Blueberry, GoldenObjState::Golden);
        EXPECT_NE(renderer->color, blueberry) << name;
        EXPECT_TRUE(spark->isPlaying()) << name;
    }
}

}  // namespace
