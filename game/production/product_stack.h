#pragma once
// A one-product slot: a machine's input or output place, a sale point or a character's hands.
// Handing it a product re-parents the product to the slot's anchor and animates it to the
// offsets of the slot's settings for the product's kind and skin (zero without settings).
// The slot holds the product from that moment on; the animation is only visual.
//
//   if (ProductObj* product = from.RemoveProduct()) to.SetProductObj(*product);

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/ids/product_id.h"
#include "game/production/product_obj.h"
#include "game/production/stack_settings.h"

namespace game {

class ProductStack : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ProductStack>& fields);
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kJumpSeconds = 0.25f;
    static constexpr float kJumpHeight = 1;

    engine::Handle<engine::GameObject> stackPosParent;  // the anchor; the slot's own object when not set

    // Takes the product; callers first take it out of wherever it was.
    virtual void SetProductObj(ProductObj& productObj);
    // Detaches the held product where it is in the world and returns it; null when empty.
    virtual ProductObj* RemoveProduct();

    // A product is held and has not been destroyed.
    bool HasProduct() const;
    // The held product's kind; Non when the slot is empty.
    ProductId productId() const;
    ProductObj* productObj() const { return HasProduct() ? _productObj.get() : nullptr; }

    // Takes the settings component on the slot's own object.
    void onCreate() override;

protected:
    struct Offsets {
        engine::Quat rotation{1, 0, 0, 0};
        engine::Vec3 position{0, 0, 0};
    };
    // The settings' offsets for the product's kind and skin, zero without a match.
    Offsets offsetsFor(const ProductObj& productObj) const;
    engine::GameObject& anchor() const;

    engine::Handle<ProductObj> _productObj;

private:
    engine::Handle<SkinStackSettings> _skinStackSettings;
};

}  // namespace game
