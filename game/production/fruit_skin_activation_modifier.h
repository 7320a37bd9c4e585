#pragma once
// Shows the one look child that matches the skin: every FruitSkinObj is active exactly when
// its fruit kind and golden state both equal the manager's.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/production/fruit_skin_modifier.h"
#include "game/production/fruit_skin_obj.h"

#include <vector>

namespace game {

class FruitSkinActivationModifier : public FruitSkinModifier {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinActivationModifier>& fields);
    // When not authored, every FruitSkinObj below this object (inactive ones included),
    // collected on the first refresh.
    std::vector<engine::Handle<FruitSkinObj>> _fruitSkinObjs;

    void RefreshModifier() override;

private:
    bool _collected = false;
};

}  // namespace game
