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

void registerProductsAndStacks() {
    engine::registerComponent<ProductObj>("ProductObj");
    engine::registerComponent<ProductObjDipedChocolate>("ProductObjDipedChocolate")
        .field("_productId", &ProductObj::_productId)
        .field("_skinManager", &ProductObj::_skinManager)
        .field("rotateCollect", &ProductObj::rotateCollect)
        .field("_dipperEffectObjs", &ProductObjDipedChocolate::_dipperEffectObjs)
        .field("_skinIndex", &ProductObjDipedChocolate::_skinIndex);
    engine::registerStruct<ChocolateSkin>("ChocolateSkin").field("_objs", &ChocolateSkin::_objs);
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
    registerProductsAndStacks();
    registerSkins();
    registerMachines();
}

}  // namespace game
