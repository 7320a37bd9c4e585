#pragma once
// The daily chance packs: one bundle of its children on show at a time, the next one each day.
// Active once its required room is unlocked; the saved index (int row CurDailyChancePackIndex)
// moves on, wrapping, each time its 24-hour timer ends, also while the game runs. Taking the
// shown pack does not move the rotation on.

#include "engine/object/handle.h"
#include "engine/ui/content_size_fitter.h"
#include "game/core/general_save_tables.h"
#include "game/core/save_row_ref.h"
#include "game/offer_timer/iap_timer.h"
#include "game/rooms_scene/activate_with_room.h"
#include "game/shop/bundle_pack_shop_obj.h"

#include <vector>

namespace game {

class DailyChancePacksController : public ActivateWithRoom {
public:
    static constexpr float kLayoutRefreshSeconds = 0.2f;

    void OnActive() override;
    void RefreshActivePack();
    void ShowNextPack();
    void RestartDelay();

    int curIndex();
    // The pack on show, or null.
    BundlePackShopObj* activePack();

    void onFirstFrame() override;
    void onDestroy() override;

private:
    IntSaveRow& saveRow();

    SaveRowRef<IntSaveTable> _saveRow;
    engine::Handle<IAP_Timer> _timer;
    std::vector<engine::Handle<BundlePackShopObj>> _bundlePacks;
    engine::Handle<engine::ContentSizeFitter> _sizeFitter;
};

}  // namespace game
