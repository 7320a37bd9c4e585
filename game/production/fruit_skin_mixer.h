#pragma once
// The colours of a mixing machine's bowl by the fruit of its input (the golden state plays
// no part). Its material has three colour properties: "_BaseColor", "_ShadeColor" and the top
// layer "_Layer1Color", which is what the renderer shows. ActivateLayer fades the top layer
// from the fruit's colour to white over 1 s, as the mix turns creamy.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "engine/render/mesh_renderer.h"
#include "game/ids/fruit_skin_id.h"
#include "game/production/fruit_skin_modifier.h"

#include <string_view>
#include <vector>

namespace game {

struct ColorData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ColorData>& fields);
    FruitSkinId id = FruitSkinId::Strawberry;
    engine::Color targetColor = engine::Color::white();
    engine::Color ShadeColor = engine::Color::white();
};

class FruitSkinMixer : public FruitSkinModifier {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinMixer>& fields);
    static constexpr std::string_view BaseColor = "_BaseColor";
    static constexpr std::string_view ShadeColor = "_ShadeColor";
    static constexpr std::string_view Layer1Color = "_Layer1Color";

    engine::Handle<engine::MeshRenderer> curRenderer;  // the renderer on this object when not authored
    std::vector<ColorData> skinColorData;

    // Every entry of the fruit kind, in order, sets the material; none leaves it as it was.
    void RefreshModifier() override;
    void ActivateLayer();

    // The material's colour property of that name; white for names it does not have.
    engine::Color GetMaterialColor(std::string_view property) const;
    const ColorData& CurColorData() const { return _curColorData; }

private:
    void SetMaterialColor(std::string_view property, engine::Color color);
    engine::MeshRenderer* renderer();

    ColorData _curColorData;
    engine::Color _curColor = engine::Color::white();
    engine::Color _baseColor = engine::Color::white();
    engine::Color _shadeColor = engine::Color::white();
    engine::Color _layer1Color = engine::Color::white();
};

}  // namespace game
