#pragma once
// Placement offsets of a product slot per product kind and fruit skin: a product placed in
// the slot turns and moves to its entry's offsets under the slot's anchor. Lookups take the
// first matching entry at each level.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "game/ids/fruit_skin_id.h"
#include "game/ids/product_id.h"

#include <vector>

namespace game {

struct SkinSettings {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SkinSettings>& fields);
    FruitSkinId skinId = FruitSkinId::Strawberry;
    engine::Vec3 stackRotOffset{0, 0, 0};  // Euler degrees, local to the anchor
    engine::Vec3 stackPosOffset{0, 0, 0};  // local position under the anchor
};

struct ProductSettings {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ProductSettings>& fields);
    ProductId productId = ProductId::Non;
    std::vector<SkinSettings> stackSettingAr;

    // The first entry of that skin, or null.
    const SkinSettings* GetSkinSettings(FruitSkinId skinId) const;
};

class SkinStackSettings : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<SkinStackSettings>& fields);
    std::vector<ProductSettings> settingAr;

    // The first entry of the product kind, then its first entry of the skin; null (logged
    // with this object's name) when either is missing.
    const SkinSettings* GetSkinSettings(ProductId productId, FruitSkinId skinId) const;
};

}  // namespace game
