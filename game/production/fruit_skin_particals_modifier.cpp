/*
 * Tints a list of particle bursts to suit the current skin. On a refresh the fruit kind and golden
 * state come from the manager, the shared colour record is searched for that pair, and the colour
 * found is remembered and written to the bursts.
 */
#include "game/production/fruit_skin_particals_modifier.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"

#include "engine/log/log.h"
#include "game/production/fruit_skin_manager.h"

namespace game {

void FruitSkinParticalsModifier::RefreshModifier() {
    FruitSkinManager* manager = skinManager();
    if (!manager) return;
    if (!_colorSO) {
        engine::log::error("FruitSkinParticalsModifier has no FruitSkinColorSO", name());
        return;
    }
    const FruitSkinColorData* data =
        _colorSO->GetFruitSkinColorData(manager->CurFruitId(), manager->CurGoldenObjState());
    // The lookup has already logged the miss; the bursts and the remembered colour keep their last
    // values.
    if (!data) return;
    _curColor = data->color;
    SetParticlesColor(data->color);
}

void FruitSkinParticalsModifier::SetParticlesColor(engine::Color targetColor) {
    // Empty handles in the list are skipped, so one lost burst does not keep the others from being
    // coloured.
    for (const auto& handle : _particles)
        if (engine::ParticleBurst* particles = handle.get()) particles->startColor = targetColor;
}

void FruitSkinParticalsModifier::bindFields(engine::FieldBinder<FruitSkinParticalsModifier>& fields) {
    fields.field("_particles", &FruitSkinParticalsModifier::_particles)
        .field("_colorSO", &FruitSkinParticalsModifier::_colorSO);
}

}  // namespace game
