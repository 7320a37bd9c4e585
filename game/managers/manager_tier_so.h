#pragma once
// Asset record of one manager tier: its card art and what a missing card costs in diamonds.

#include "engine/assets/field_binder.h"
#include "engine/assets/asset_file_path.h"
#include "game/ids/manager_types.h"

#include <string>
#include <string_view>

namespace game {

class ManagerTierSO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ManagerTierSO>& fields);
    static constexpr std::string_view TypeName = "ManagerTierSO";
    static constexpr std::string_view Folder = "Tandemo/Tiers";

    ManagerTier tier = ManagerTier::Common;
    float gemEquivalent = 0;        // diamonds charged per missing card
    engine::SpritePath tierIcon;    // shown on chest contents
    engine::SpritePath background;  // behind the tier's cards
};

}  // namespace game
