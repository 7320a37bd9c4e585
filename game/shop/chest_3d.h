#pragma once
// A chest placed in the level: tapped once, it opens through the chest opening screen and is
// gone for good (its claimed flag is saved; a claimed chest removes itself at creation).

#include "engine/assets/asset_file_path.h"
#include "engine/event/event.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/general_save_tables.h"
#include "game/core/save_row_ref.h"
#include "game/shop_records/iap_chest_so.h"

#include <vector>

namespace game {

class Chest3D : public engine::Component {
public:
    engine::Event<> onChestPanelClose;
    engine::Event<> onClaim;
    BoolSaveId _saveId = BoolSaveId::Level1FirstChest3D;
    engine::SpritePath _chestIcon;
    std::vector<ChestItemData> _items;
    engine::Handle<engine::GameObject> chestCenter;  // where the tutorial points

    bool isClaimed();
    // What a tap on its collider does.
    void OnTapped();

    void onCreate() override;

private:
    BoolSaveRow& saveRow();

    SaveRowRef<BoolSaveTable> _saveRow;
};

}  // namespace game
