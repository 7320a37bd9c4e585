/*
 * Lets a level chest be opened a single time, with the saved bool row under _saveId as the only
 * memory of it. A tap hides the chest, hands its items to the opening screen and saves the claim;
 * the object itself is destroyed when the screen closes.
 */
#include "game/shop/chest_3d.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/tap_target.h"
#include "game/shop/iap_chest_open_panel.h"

namespace game {

BoolSaveRow& Chest3D::saveRow() {
    return _saveRow.get(_saveId, [&] {
        auto fresh = std::make_unique<BoolSaveRow>(false);
        fresh->id = _saveId;
        return fresh;
    });
}

bool Chest3D::isClaimed() {
    return saveRow().value;
}

void Chest3D::onCreate() {
    if (isClaimed()) {
        world().destroy(gameObject());
        return;
    }
    if (auto* tap = getComponent<engine::TapTarget>()) tap->onTapped.add(this, &Chest3D::OnTapped);
}

void Chest3D::OnTapped() {
    if (isClaimed()) return;
    gameObject().setActive(false);
    // The screen may outlive this chest, so the end action holds a handle and does nothing once
    // the chest is gone.
    engine::Handle<Chest3D> self(this);
    auto end = [self] {
        if (Chest3D* chest = self.get()) {
            chest->onChestPanelClose.invoke();
            chest->world().destroy(chest->gameObject());
        }
    };
    if (IAP_ChestOpenPanel* panel = IAP_ChestOpenPanel::Ins()) {
        panel->ShowChestItems(_chestIcon.path, _items, end);
    } else {
        engine::log::error("Chest3D: no chest opening screen in the scene; the items are granted without it");
        for (const ChestItemData& item : _items) item.ClaimItem();
        end();
    }
    onClaim.invoke();
    // Without a screen, end() has already asked for destruction by now, so this relies on destroy
    // deleting the object later.
    saveRow().value = true;
    BoolSaveTable::Ins()->Alert();
}

}  // namespace game
