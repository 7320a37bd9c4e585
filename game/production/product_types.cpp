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
#include "game/production/product_converter_fields.h"
#include "game/production/product_converter_sfx.h"
#include "game/production/product_id_name.h"
#include "game/production/product_obj.h"
#include "game/production/product_obj_diped_chocolate.h"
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

template <class T>
engine::FieldBinder<T> productFields(engine::FieldBinder<T> binder) {
    return binder.field("_productId", &ProductObj::_productId)
        .field("_skinManager", &ProductObj::_skinManager)
        .field("rotateCollect", &ProductObj::rotateCollect);
}

void registerProductsAndStacks() {
    productFields(engine::registerComponent<ProductObj>("ProductObj"));
    productFields(engine::registerComponent<ProductObjDipedChocolate>("ProductObjDipedChocolate"))
        .field("_dipperEffectObjs", &ProductObjDipedChocolate::_dipperEffectObjs)
        .field("_skinIndex", &ProductObjDipedChocolate::_skinIndex);
    engine::registerStruct<ChocolateSkin>("ChocolateSkin").field("_objs", &ChocolateSkin::_objs);
    engine::registerStruct<SkinSettings>("SkinSettings")
        .field("skinId", &SkinSettings::skinId)
        .field("stackRotOffset", &SkinSettings::stackRotOffset)
        .field("stackPosOffset", &SkinSettings::stackPosOffset);
    engine::registerStruct<ProductSettings>("ProductSettings")
        .field("productId", &ProductSettings::productId)
        .field("stackSettingAr", &ProductSettings::stackSettingAr);
    engine::registerComponent<SkinStackSettings>("SkinStackSettings")
        .field("settingAr", &SkinStackSettings::settingAr);
    engine::registerComponent<ProductStack>("ProductStack")
        .field("stackPosParent", &ProductStack::stackPosParent);
    engine::registerComponent<ProductCharStack>("ProductCharStack")
        .field("stackPosParent", &ProductCharStack::stackPosParent)
        .field("charAnim", &ProductCharStack::charAnim);
    engine::registerComponent<StackObj>("StackObj");
}

void registerSkins() {
    engine::registerComponent<FruitSkinManager>("FruitSkinManager")
        .field("_goldSpark", &FruitSkinManager::_goldSpark)
        .field("_curFruitId", &FruitSkinManager::_curFruitId)
        .field("_curGoldenObjState", &FruitSkinManager::_curGoldenObjState);
    engine::registerComponent<FruitSkinObj>("FruitSkinObj")
        .field("_fruitId", &FruitSkinObj::_fruitId)
        .field("_goldenObjState", &FruitSkinObj::_goldenObjState);
    engine::registerComponent<FruitSkinActivationModifier>("FruitSkinActivationModifier")
        .field("_fruitSkinObjs", &FruitSkinActivationModifier::_fruitSkinObjs);

    engine::registerStruct<FruitSkinMaterialData>("FruitSkinMaterialData")
        .field("fruitId", &FruitSkinMaterialData::fruitId)
        .field("goldenObjState", &FruitSkinMaterialData::goldenObjState)
        .field("material", &FruitSkinMaterialData::material);
    engine::registerComponent<FruitSkinMaterialModifier>("FruitSkinMaterialModifier")
        .field("_meshRenderer", &FruitSkinMaterialModifier::_meshRenderer)
        .field("_skinsMaterialData", &FruitSkinMaterialModifier::_skinsMaterialData);

    engine::registerStruct<FruitSkinMeshData>("FruitSkinMeshData")
        .field("fruitId", &FruitSkinMeshData::fruitId)
        .field("goldenObjState", &FruitSkinMeshData::goldenObjState)
        .field("mesh", &FruitSkinMeshData::mesh);
    engine::registerComponent<FruitSkinMeshModifier>("FruitSkinMeshModifier")
        .field("_meshFilter", &FruitSkinMeshModifier::_meshFilter)
        .field("_skinsMaterialData", &FruitSkinMeshModifier::_skinsMaterialData);

    engine::registerStruct<FruitSkinColorData>("FruitSkinColorData")
        .field("fruitId", &FruitSkinColorData::fruitId)
        .field("goldenObjState", &FruitSkinColorData::goldenObjState)
        .field("color", &FruitSkinColorData::color);
    engine::registerRecord<FruitSkinColorSO>("FruitSkinColorSO")
        .field("_skinsColorData", &FruitSkinColorSO::_skinsColorData);
    engine::registerComponent<FruitSkinParticalsModifier>("FruitSkinParticalsModifier")
        .field("_particles", &FruitSkinParticalsModifier::_particles)
        .field("_colorSO", &FruitSkinParticalsModifier::_colorSO);

    engine::registerStruct<ColorData>("ColorData")
        .field("id", &ColorData::id)
        .field("targetColor", &ColorData::targetColor)
        .field("ShadeColor", &ColorData::ShadeColor);
    engine::registerComponent<FruitSkinMixer>("FruitSkinMixer")
        .field("curRenderer", &FruitSkinMixer::curRenderer)
        .field("skinColorData", &FruitSkinMixer::skinColorData);
}

void registerMachines() {
    converterFields(engine::registerComponent<ProductConverterBase>("ProductConverterBase"));
    engine::registerComponent<AnimTriggerBase>("AnimTriggerBase")
        .field("_converterAnim", &AnimTriggerBase::_converterAnim);
    engine::registerStruct<RoomSFXData>("RoomSFXData")
        .field("startEventKey", &RoomSFXData::startEventKey)
        .field("stopEventKey", &RoomSFXData::stopEventKey)
        .field("volume", &RoomSFXData::volume)
        .field("roomSFX_id", &RoomSFXData::roomSFX_id);
    engine::registerComponent<ProductConverterSFX>("ProductConverterSFX")
        .field("roomDataAr", &ProductConverterSFX::roomDataAr);
    engine::registerComponent<Timer>("Timer").field("_fillImage", &Timer::_fillImage);
}

}  // namespace

void registerProductionTypes() {
    registerEnums();
    registerProductsAndStacks();
    registerSkins();
    registerMachines();
}

}  // namespace game
