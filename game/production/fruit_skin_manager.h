#pragma once
// The look of one fruit-based object (a growing fruit, a product, a machine that takes its
// input's colour): the current fruit kind and golden state. Each change refreshes the skin
// modifiers on the same object, in the order they were collected, and shows the gold
// sparkle while golden. Back in its pool the object turns plain again; the fruit stays.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "engine/object/type_name.h"
#include "engine/render/particle_burst.h"
#include "game/pools/pool_obj.h"
#include "game/ids/fruit_skin_id.h"
#include "game/production/fruit_skin_modifier.h"

#include <string>
#include <vector>

namespace game {

class FruitSkinManager : public PoolObj {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSkinManager>& fields);
    engine::Handle<engine::ParticleBurst> _goldSpark;  // may be absent
    FruitSkinId _curFruitId = FruitSkinId::Strawberry;
    GoldenObjState _curGoldenObjState = GoldenObjState::Basic;

    FruitSkinId CurFruitId() const { return _curFruitId; }
    GoldenObjState CurGoldenObjState() const { return _curGoldenObjState; }
    bool IsGold() const { return _curGoldenObjState == GoldenObjState::Golden; }

    // What products, spawners and machines call to pass a skin on.
    void SetSkin(FruitSkinId fruitId, GoldenObjState goldenObjState);
    void SetFruitId(FruitSkinId fruitId, bool refresh = true);
    void SetGoldenState(GoldenObjState goldenObjState, bool refresh = true);
    // Collects the modifiers on the first call, updates the sparkle, refreshes every modifier.
    void RefreshSkin();

    // The first collected modifier of kind T, or null (logged).
    template <class T>
    T* GetSkinModifier();

    void onCreate() override;
    // The base reset, then plain with the same fruit, refreshed.
    void ResetObj() override;

private:
    void collectModifiers();
    void logModifierMissing(std::string_view typeName) const;

    std::vector<engine::Handle<FruitSkinModifier>> _skinModifiers;
    bool _collected = false;
};

template <class T>
T* FruitSkinManager::GetSkinModifier() {
    static_assert(std::is_base_of_v<FruitSkinModifier, T>);
    collectModifiers();
    for (const auto& handle : _skinModifiers)
        if (T* modifier = dynamic_cast<T*>(handle.get())) return modifier;
    logModifierMissing(engine::typeNameOf<T>());
    return nullptr;
}

}  // namespace game
