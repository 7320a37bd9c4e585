#pragma once
// Marks a child object as the look of one fruit kind in one golden state; the activation
// modifier shows exactly the children whose marks match the skin.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "game/ids/fruit_skin_id.h"

namespace game {

class FruitSkinObj : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinObj>& fields);
    FruitSkinId _fruitId = FruitSkinId::Strawberry;
    GoldenObjState _goldenObjState = GoldenObjState::Basic;

    FruitSkinId fruitId() const { return _fruitId; }
    GoldenObjState goldenObjState() const { return _goldenObjState; }
};

}  // namespace game
