#include "game/production/product_stack.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/production/fruit_skin_manager.h"

namespace game {

void ProductStack::onCreate() {
    _skinStackSettings = getComponent<SkinStackSettings>();
}

bool ProductStack::HasProduct() const {
    ProductObj* product = _productObj.get();
    return product && !product->isDestroying() && !product->gameObject().isDestroying();
}

ProductId ProductStack::productId() const {
    return HasProduct() ? _productObj->productId() : ProductId::Non;
}

engine::GameObject& ProductStack::anchor() const {
    engine::GameObject* parent = stackPosParent.get();
    return parent ? *parent : gameObject();
}

ProductStack::Offsets ProductStack::offsetsFor(const ProductObj& productObj) const {
    Offsets offsets;
    const SkinStackSettings* settings = _skinStackSettings.get();
    if (!settings) return offsets;
    const FruitSkinManager* skin = productObj.SkinManager();
    if (!skin) {
        engine::log::error("A product without a FruitSkinManager was placed in a slot with SkinStackSettings",
                           name());
        return offsets;
    }
    if (const SkinSettings* found = settings->GetSkinSettings(productObj.productId(), skin->CurFruitId())) {
        offsets.rotation = engine::eulerToQuat(found->stackRotOffset);
        offsets.position = found->stackPosOffset;
    }
    return offsets;
}

void ProductStack::SetProductObj(ProductObj& productObj) {
    Offsets offsets = offsetsFor(productObj);
    _productObj = productObj;
    engine::Transform& t = productObj.transform();
    killTransformTweens(t);
    productObj.gameObject().setParent(&anchor(), engine::KeepWorldPosition::Yes);
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        tweens->localRotate(t, offsets.rotation, kTurnSeconds);
        tweens->localJump(t, offsets.position, kJumpHeight, 1, kJumpSeconds);
    } else {
        t.setLocalRotation(offsets.rotation);
        t.setLocalPosition(offsets.position);
    }
}

ProductObj* ProductStack::RemoveProduct() {
    if (!HasProduct()) {
        _productObj.reset();
        return nullptr;
    }
    ProductObj* product = _productObj.get();
    _productObj.reset();
    product->gameObject().setParent(nullptr, engine::KeepWorldPosition::Yes);
    return product;
}

void ProductStack::bindFields(engine::FieldBinder<ProductStack>& fields) {
    fields.field("stackPosParent", &ProductStack::stackPosParent);
}

}  // namespace game
