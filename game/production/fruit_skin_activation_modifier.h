#pragma once
// Shows the one look child that matches the skin: every FruitSkinObj is active exactly when
// its fruit kind and golden state both equal the manager's.

#include "engine/object/handle.h"
#include "game/production/fruit_skin_modifier.h"
#include "game/production/fruit_skin_obj.h"

#include <vector>

namespace game {

class FruitSkinActivationModifier : public FruitSkinModifier {
public:
    // When not authored, every FruitSkinObj below this object (inactive ones included),
    // collected on the first refresh.
    std::vector<engine::Handle<FruitSkinObj>> _fruitSkinObjs;

    void RefreshModifier() override;

private:
    bool _collected = false;
};

}  // namespace game
