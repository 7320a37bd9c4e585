#include "game/production/fruit_skin_particals_modifier.h"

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
    if (!data) return;
    _curColor = data->color;
    SetParticlesColor(data->color);
}

void FruitSkinParticalsModifier::SetParticlesColor(engine::Color targetColor) {
    for (const auto& handle : _particles)
        if (engine::ParticleBurst* particles = handle.get()) particles->startColor = targetColor;
}

}  // namespace game
