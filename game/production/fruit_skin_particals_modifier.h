#pragma once
// Colours particle effects by the skin: the colour record's entry for the fruit kind and
// golden state becomes the start colour of every particle burst in `_particles`.

#include "engine/assets/field_binder.h"
#include "engine/assets/record_ref.h"
#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "engine/render/particle_burst.h"
#include "game/production/fruit_skin_color_so.h"
#include "game/production/fruit_skin_modifier.h"

#include <vector>

namespace game {

class FruitSkinParticalsModifier : public FruitSkinModifier {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinParticalsModifier>& fields);
    std::vector<engine::Handle<engine::ParticleBurst>> _particles;
    engine::RecordRef<FruitSkinColorSO> _colorSO;

    void RefreshModifier() override;
    void SetParticlesColor(engine::Color targetColor);
    engine::Color GetCurColor() const { return _curColor; }

private:
    engine::Color _curColor = engine::Color::white();
};

}  // namespace game
