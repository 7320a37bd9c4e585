/*
 * Keeps three named colours for a mixing bowl and shows one of them, the top layer, on the mesh
 * renderer. A refresh loads the colours of the current fruit and remembers the entry, and
 * ActivateLayer later starts its fade from that remembered entry. Writes go through
 * SetMaterialColor, which is the one place that passes a colour on to the renderer.
 */
#include "game/production/fruit_skin_mixer.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"

#include "engine/tween/tweens.h"
#include "game/production/fruit_skin_manager.h"

namespace game {

void FruitSkinMixer::RefreshModifier() {
    FruitSkinManager* manager = skinManager();
    if (!manager) return;
    // The loop does not stop at a match, so with two entries for the same fruit the later one
    // overwrites the earlier.
    for (const ColorData& data : skinColorData) {
        if (data.id != manager->CurFruitId()) continue;
        _curColorData = data;
        SetMaterialColor(BaseColor, data.targetColor);
        SetMaterialColor(ShadeColor, data.ShadeColor);
        // The top layer starts in the base colour, which puts the fruit's own colour on the
        // renderer until a fade changes it.
        SetMaterialColor(Layer1Color, data.targetColor);
    }
}

void FruitSkinMixer::ActivateLayer() {
    // Before any entry has matched, the remembered one still has its default white.
    _curColor = _curColorData.targetColor;
    SetMaterialColor(Layer1Color, _curColor);
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) return;
    // A new fade replaces one still running, so two fades never fight over the layer.
    tweens->kill(*this);
    // The tween works on _curColor through this pair of functions, and the setter hands each new
    // value to the top layer so that it becomes visible.
    tweens->to(
        *this, [](FruitSkinMixer& m) { return m._curColor; },
        [](FruitSkinMixer& m, engine::Color c) {
            m._curColor = c;
            m.SetMaterialColor(Layer1Color, c);
        },
        engine::Color::white(), 1.f);
}

engine::Color FruitSkinMixer::GetMaterialColor(std::string_view property) const {
    if (property == BaseColor) return _baseColor;
    if (property == ShadeColor) return _shadeColor;
    if (property == Layer1Color) return _layer1Color;
    return engine::Color::white();
}

void FruitSkinMixer::SetMaterialColor(std::string_view property, engine::Color color) {
    if (property == BaseColor) _baseColor = color;
    if (property == ShadeColor) _shadeColor = color;
    // The base and shade colours are only stored for GetMaterialColor; this one also reaches the
    // renderer.
    if (property == Layer1Color) {
        _layer1Color = color;
        if (engine::MeshRenderer* shown = renderer()) shown->color = color;
    }
}

engine::MeshRenderer* FruitSkinMixer::renderer() {
    if (!curRenderer) curRenderer = getComponent<engine::MeshRenderer>();
    return curRenderer.get();
}

void ColorData::bindFields(engine::FieldBinder<ColorData>& fields) {
    fields.field("id", &ColorData::id)
        .field("targetColor", &ColorData::targetColor)
        .field("ShadeColor", &ColorData::ShadeColor);
}

void FruitSkinMixer::bindFields(engine::FieldBinder<FruitSkinMixer>& fields) {
    fields.field("curRenderer", &FruitSkinMixer::curRenderer)
        .field("skinColorData", &FruitSkinMixer::skinColorData);
}

}  // namespace game
