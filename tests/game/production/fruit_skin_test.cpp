/*
 * Checks how one skin state, a fruit kind plus a golden state, spreads from the manager to
 * whatever modifiers share its object: shown children, material colour, mesh, mixer colours and
 * particle colour. Tests set the state through SetSkin and read the result from the components the
 * modifiers write to. A rule that runs through the file is that a state without a matching entry
 * leaves the previous look in place. Modifier data is filled in before the manager is added or the
 * state is set.
 */
#include "production_fixture.h"

#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "game/pools/pool_instantiate.h"
#include "game/production/fruit_skin_activation_modifier.h"
#include "game/production/fruit_skin_material_modifier.h"
#include "game/production/fruit_skin_mesh_modifier.h"
#include "game/production/fruit_skin_mixer.h"
#include "game/production/fruit_skin_particals_modifier.h"

using namespace game;
using namespace game::testing;

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
const engine::Color kGold{1, 0.8f, 0, 1};
const engine::Color kDark{0.2f, 0, 0, 1};

using FruitSkinTest = ProductionFixture;

// A fruit with one look child per fruit kind and golden state, and a sparkle.
constexpr char kLookedFruit[] = R"({"name": "PRF_LookedFruit",
    "components": [
      {"$type": "FruitSkinManager", "_goldSpark": "#spark", "_curFruitId": "Strawberry"},
      {"$type": "FruitSkinActivationModifier"},
      {"$type": "ProductObj", "_productId": "Fruit"}],
    "children": [
      {"name": "StrawberryBasic", "components": [{"$type": "FruitSkinObj", "_fruitId": "Strawberry"}]},
      {"name": "StrawberryGolden", "components": [{"$type": "FruitSkinObj", "_fruitId": "Strawberry", "_goldenObjState": "Golden"}]},
      {"name": "BlueberryBasic", "components": [{"$type": "FruitSkinObj", "_fruitId": "Blueberry"}]},
      {"name": "BlueberryGolden", "components": [{"$type": "FruitSkinObj", "_fruitId": "Blueberry", "_goldenObjState": "Golden"}]},
      {"id": "spark", "name": "Spark", "components": [{"$type": "ParticleBurst", "loop": true}]}]})";

// Returns the names of the active look children in child order. The last child is the sparkle and
// is skipped; writing the bound as i + 1 < childCount() also keeps the unsigned count from
// wrapping when there are no children.
std::vector<std::string> shownLooks(const engine::GameObject& fruit) {
    std::vector<std::string> shown;
    for (size_t i = 0; i + 1 < fruit.childCount(); ++i)
        if (fruit.child(i).activeSelf()) shown.push_back(fruit.child(i).name());
    return shown;
}

TEST_F(FruitSkinTest, SetSkinShowsOnlyTheMatchingLookAndTheSparkleWhileGolden) {
    const engine::GameObject* prf =
        engine::Templates::instance().get(writeTemplate("LookedFruit", kLookedFruit));
    ASSERT_NE(prf, nullptr);
    engine::GameObject& fruit = world.instantiate(*prf);
    auto* skin = fruit.getComponent<FruitSkinManager>();
    auto* spark = fruit.find("Spark")->getComponent<engine::ParticleBurst>();
    // No SetSkin call has been made yet: the template's own _curFruitId is applied on
    // instantiation. Looks that leave out _goldenObjState count as Basic, which is why exactly one
    // child matches.
    EXPECT_EQ(shownLooks(fruit), std::vector<std::string>{"StrawberryBasic"});

    skin->SetSkin(FruitSkinId::Blueberry, GoldenObjState::Golden);
    EXPECT_EQ(shownLooks(fruit), std::vector<std::string>{"BlueberryGolden"});
    // The burst loops, so it keeps playing until the manager stops it. The isPlaying checks
    // therefore don't depend on elapsed time.
    EXPECT_TRUE(spark->isPlaying());
    EXPECT_TRUE(skin->IsGold());

    skin->SetSkin(FruitSkinId::Blueberry, GoldenObjState::Basic);
    EXPECT_EQ(shownLooks(fruit), std::vector<std::string>{"BlueberryBasic"});
    EXPECT_FALSE(spark->isPlaying());

    // Setting one value without a refresh changes nothing on show until the next refresh.
    skin->SetFruitId(FruitSkinId::Strawberry, false);
    EXPECT_EQ(shownLooks(fruit), std::vector<std::string>{"BlueberryBasic"});
    skin->RefreshSkin();
    EXPECT_EQ(shownLooks(fruit), std::vector<std::string>{"StrawberryBasic"});
}

TEST_F(FruitSkinTest, AGoldenProductReturnedToThePoolComesBackBasicWithTheSameFruit) {
    const std::string path = writeTemplate("LookedFruit", kLookedFruit);
    // The template has to be pooled before the first PoolInstantiate, or PoolDestroy would have no
    // pool to return the fruit to.
    poolTemplate(path);
    const engine::GameObject* prf = engine::Templates::instance().get(path);
    ASSERT_NE(prf, nullptr);
    engine::GameObject& fruit = PoolInstantiate(*prf);
    fruit.getComponent<FruitSkinManager>()->SetSkin(FruitSkinId::Blueberry, GoldenObjState::Golden);
    PoolDestroy(fruit);
    // Lets a frame finish after the return before the pool is asked again.
    frame();

    engine::GameObject& again = PoolInstantiate(*prf);
    // The same address proves that the object was reused. Without this, the Basic check below
    // could pass on a new copy that had never been golden.
    ASSERT_EQ(&again, &fruit);
    auto* skin = again.getComponent<FruitSkinManager>();
    EXPECT_EQ(skin->CurGoldenObjState(), GoldenObjState::Basic);
    // Only the golden state is reset on return. Blueberry differs from the template's Strawberry,
    // so this also shows that the fruit isn't reloaded from the template.
    EXPECT_EQ(skin->CurFruitId(), FruitSkinId::Blueberry);
    EXPECT_EQ(shownLooks(again), std::vector<std::string>{"BlueberryBasic"});
    EXPECT_FALSE(again.find("Spark")->getComponent<engine::ParticleBurst>()->isPlaying());
}

TEST_F(FruitSkinTest, MaterialAndMeshTakeTheFirstEntryMatchingBothValuesAndKeepTheirLookWithoutOne) {
    engine::GameObject& o = world.createObject("Jar");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    auto& material = o.addComponent<FruitSkinMaterialModifier>();
    // The golden strawberry is listed twice on purpose: gold must win over blue, and below it the
    // capsule over the box, because the search stops at the first match.
    material._skinsMaterialData = {{FruitSkinId::Strawberry, GoldenObjState::Basic, kRed},
                                   {FruitSkinId::Strawberry, GoldenObjState::Golden, kGold},
                                   {FruitSkinId::Strawberry, GoldenObjState::Golden, kBlue}};
    auto& mesh = o.addComponent<FruitSkinMeshModifier>();
    mesh._skinsMaterialData = {{FruitSkinId::Strawberry, GoldenObjState::Golden, engine::MeshKind::Capsule},
                               {FruitSkinId::Strawberry, GoldenObjState::Golden, engine::MeshKind::Box}};
    // Added last, as a template's manager would be created after its modifiers exist.
    auto& skin = o.addComponent<FruitSkinManager>();

    skin.SetSkin(FruitSkinId::Strawberry, GoldenObjState::Golden);
    EXPECT_EQ(renderer.color, kGold);
    EXPECT_EQ(material.GetCurMat(), kGold);
    EXPECT_EQ(renderer.mesh, engine::MeshKind::Capsule);

    // Neither list has a basic pumpkin, so the colour and mesh chosen for the golden strawberry
    // must survive.
    skin.SetSkin(FruitSkinId::Pumpkin, GoldenObjState::Basic);
    EXPECT_EQ(renderer.color, kGold);
    EXPECT_EQ(renderer.mesh, engine::MeshKind::Capsule);
    // Compares addresses: the manager hands out the modifier on its own object, not a copy.
    EXPECT_EQ(skin.GetSkinModifier<FruitSkinMeshModifier>(), &mesh);
}

TEST_F(FruitSkinTest, AMixerWithStrawberryColoursOnlyKeepsItsLastColoursForABlueberry) {
    engine::GameObject& o = world.createObject("Mixer");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    auto& mixer = o.addComponent<FruitSkinMixer>();
    // One entry holds the fruit, its main colour and its shade colour. There is no golden state in
    // it, so a golden strawberry takes the same red as a basic one.
    mixer.skinColorData = {{FruitSkinId::Strawberry, kRed, kDark}};
    auto& skin = o.addComponent<FruitSkinManager>();

    skin.SetSkin(FruitSkinId::Strawberry, GoldenObjState::Golden);
    EXPECT_EQ(mixer.GetMaterialColor("_BaseColor"), kRed);
    EXPECT_EQ(mixer.GetMaterialColor("_ShadeColor"), kDark);
    // The layer starts in the main colour, and the renderer shows the same colour.
    EXPECT_EQ(mixer.GetMaterialColor("_Layer1Color"), kRed);
    EXPECT_EQ(renderer.color, kRed);

    skin.SetSkin(FruitSkinId::Blueberry, GoldenObjState::Basic);
    EXPECT_EQ(mixer.GetMaterialColor("_BaseColor"), kRed);
    EXPECT_EQ(mixer.GetMaterialColor("_ShadeColor"), kDark);
    // The stored entry keeps its old id as well, so CurColorData() can name a different fruit from
    // the one the manager holds.
    EXPECT_EQ(mixer.CurColorData().id, FruitSkinId::Strawberry);
}

TEST_F(FruitSkinTest, TheMixerLayerFadesFromTheFruitColourToWhiteInOneSecond) {
    engine::GameObject& o = world.createObject("Mixer");
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    auto& mixer = o.addComponent<FruitSkinMixer>();
    mixer.skinColorData = {{FruitSkinId::Strawberry, kRed, kDark}};
    // SetSkin is never called here. The manager's default strawberry is enough to give the mixer
    // its red, as the _BaseColor check at the end confirms.
    o.addComponent<FruitSkinManager>();

    mixer.ActivateLayer();
    advance(0.5f);
    const engine::Color halfway = mixer.GetMaterialColor("_Layer1Color");
    // Green runs from 0 in red to 1 in white, so it measures the progress of the fade. The wide
    // bounds prove that it is under way without fixing its curve.
    EXPECT_GT(halfway.g, 0.05f);
    EXPECT_LT(halfway.g, 0.99f);
    EXPECT_EQ(renderer.color, halfway);
    // Brings the total to 1.05 s, just past the one-second fade. The exact comparison with white
    // requires the fade to end on its target value.
    advance(0.55f);
    EXPECT_EQ(mixer.GetMaterialColor("_Layer1Color"), engine::Color::white());
    EXPECT_EQ(mixer.GetMaterialColor("_BaseColor"), kRed);
}

TEST_F(FruitSkinTest, ParticlesTakeTheRecordColourAndAMissingEntryIsLogged) {
    // The colour record must be on disk before the template is instantiated. The template refers
    // to it by path without the .json ending, and to its particles by the child id "#splash".
    writeFile("Tandemo/Skins/FruitColors.json", R"({"$type": "FruitSkinColorSO", "_skinsColorData": [
        {"fruitId": "Strawberry", "goldenObjState": "Basic", "color": [1, 0, 0, 1]},
        {"fruitId": "Strawberry", "goldenObjState": "Golden", "color": [1, 0.8, 0, 1]}]})");
    const engine::GameObject* prf =
        engine::Templates::instance().get(writeTemplate("Juice", R"({"name": "Juice",
        "components": [{"$type": "FruitSkinManager"},
                       {"$type": "FruitSkinParticalsModifier", "_particles": ["#splash"],
                        "_colorSO": "Tandemo/Skins/FruitColors"}],
        "children": [{"id": "splash", "name": "Splash", "components": [{"$type": "ParticleBurst"}]}]})"));
    ASSERT_NE(prf, nullptr);
    engine::GameObject& juice = world.instantiate(*prf);
    auto* skin = juice.getComponent<FruitSkinManager>();
    auto* splash = juice.find("Splash")->getComponent<engine::ParticleBurst>();
    auto* particles = skin->GetSkinModifier<FruitSkinParticalsModifier>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(splash->startColor, kRed);

    skin->SetSkin(FruitSkinId::Strawberry, GoldenObjState::Golden);
    EXPECT_EQ(splash->startColor, kGold);
    EXPECT_EQ(particles->GetCurColor(), kGold);

    // Capturing starts after the successful changes, so the message found belongs to the missing
    // pumpkin entry.
    engine::LogCapture log;
    skin->SetSkin(FruitSkinId::Pumpkin, GoldenObjState::Golden);
    EXPECT_TRUE(log.contains("Pumpkin:Golden FruitSkinColorData not found"));
    EXPECT_EQ(splash->startColor, kGold);
}

TEST_F(FruitSkinTest, AskingForAModifierTheObjectLacksLogsItsKind) {
    engine::GameObject& o = world.createObject("Plain");
    auto& skin = o.addComponent<FruitSkinManager>();
    // Created after the manager is added, so the count of one line covers the lookup alone.
    engine::LogCapture log;
    EXPECT_EQ(skin.GetSkinModifier<FruitSkinMixer>(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "FruitSkinModifier of type FruitSkinMixer not found");
    EXPECT_EQ(log.lines()[0].context, "Plain");
}

}  // namespace
