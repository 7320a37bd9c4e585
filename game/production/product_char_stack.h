#pragma once
// The hands of a worker: a product handed over flies along an arc into them (a quadratic
// Bezier over 0.3 s whose end follows the moving character, spinning twice about its forward
// axis unless it asks not to), and the animator bool "Carrying" is set while a product is held.

#include "engine/assets/field_binder.h"
#include "engine/anim/animator.h"
#include "engine/object/handle.h"
#include "engine/routine/routine.h"
#include "game/production/product_stack.h"

namespace game {

class ProductCharStack : public ProductStack {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ProductCharStack>& fields);
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kArcHeight = 2;
    static constexpr float kSpinDegrees = 720;
    static const int CarryAnim;  // the animator bool "Carrying"

    engine::Handle<engine::Animator> charAnim;

    // Sets "Carrying" and starts the flight into the hands.
    void SetProductObj(ProductObj& productObj) override;
    // Clears "Carrying", stops a flight where it is, then detaches the product as any slot.
    ProductObj* RemoveProduct() override;

private:
    engine::Routine JumpUpdate(engine::Handle<ProductObj> product);
};

}  // namespace game
