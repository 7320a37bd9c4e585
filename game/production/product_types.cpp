#include "game/production/product_types.h"

#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"
#include "game/production/fruit_skin_activation_modifier.h"
#include "game/production/fruit_skin_color_so.h"
#include "game/production/fruit_skin_manager.h"
#include "game/production/fruit_skin_material_modifier.h"
#include "game/production/fruit_skin_mesh_modifier.h"
#include "game/production/fruit_skin_mixer.h"
#include "game/production/fruit_skin_obj.h"
#include "game/production/fruit_skin_particals_modifier.h"
#include "game/production/product_char_stack.h"
#include "game/production/product_converter_anim_trigger.h"
#include "game/production/product_converter_base.h"
#include "game/production/product_converter_sfx.h"
#include "game/production/product_id_name.h"
#include "game/production/product_obj.h"
#include "game/production/product_stack.h"
#include "game/production/stack_obj.h"
#include "game/production/stack_settings.h"
#include "game/production/timer.h"

namespace game {
namespace {

void registerEnums() {
    using P = ProductId;
    auto product = [](P id) { return std::pair<const char*, P>(productIdName(id).data(), id); };
    engine::registerEnum<ProductId>(
        "ProductId", {product(P::Non), product(P::All), product(P::Fruit), product(P::FruitJar),
                      product(P::JellyBall), product(P::Candy), product(P::CandyCoco), product(P::CandyBox),
                      product(P::StrawBale), product(P::MilkBottle), product(P::LiquidChocolate),
                      product(P::SolidChocolate), product(P::DipedChocolate), product(P::PackagedChocolate)});
    engine::registerEnum<FruitSkinId>("FruitSkinId", {{"Strawberry", FruitSkinId::Strawberry},
                                                      {"Blueberry", FruitSkinId::Blueberry},
                                                      {"Pumpkin", FruitSkinId::Pumpkin}});
    engine::registerEnum<GoldenObjState>(
        "GoldenObjState", {{"Basic", GoldenObjState::Basic}, {"Golden", GoldenObjState::Golden}});
}

void registerProductsAndStacks() {
    engine::registerComponent<ProductObj>("ProductObj");
    engine::registerStruct<SkinSettings>("SkinSettings");
    engine::registerStruct<ProductSettings>("ProductSettings");
    engine::registerComponent<SkinStackSettings>("SkinStackSettings");
    engine::registerComponent<ProductStack>("ProductStack");
    engine::registerComponent<ProductCharStack>("ProductCharStack");
    engine::registerComponent<StackObj>("StackObj");
}

void registerSkins() {
    engine::registerComponent<FruitSkinManager>("FruitSkinManager");
    engine::registerComponent<FruitSkinObj>("FruitSkinObj");
    engine::registerComponent<FruitSkinActivationModifier>("FruitSkinActivationModifier");

    engine::registerStruct<FruitSkinMaterialData>("FruitSkinMaterialData");
    engine::registerComponent<FruitSkinMaterialModifier>("FruitSkinMaterialModifier");

    engine::registerStruct<FruitSkinMeshData>("FruitSkinMeshData");
    engine::registerComponent<FruitSkinMeshModifier>("FruitSkinMeshModifier");

    engine::registerStruct<FruitSkinColorData>("FruitSkinColorData");
    engine::registerRecord<FruitSkinColorSO>("FruitSkinColorSO");
    engine::registerComponent<FruitSkinParticalsModifier>("FruitSkinParticalsModifier");

    engine::registerStruct<ColorData>("ColorData");
    engine::registerComponent<FruitSkinMixer>("FruitSkinMixer");
}

void registerMachines() {
    engine::registerComponent<ProductConverterBase>("ProductConverterBase");
    engine::registerComponent<AnimTriggerBase>("AnimTriggerBase");
    engine::registerStruct<RoomSFXData>("RoomSFXData");
    engine::registerComponent<ProductConverterSFX>("ProductConverterSFX");
    engine::registerComponent<Timer>("Timer");
}

}  // namespace

void registerProductionTypes() {
    registerEnums();
    registerProductsAndStacks();
    registerSkins();
    registerMachines();
}

}  // namespace game
