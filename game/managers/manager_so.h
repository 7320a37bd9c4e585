#pragma once
// Asset record of one manager: tier, portrait and level table, with the player's progress in
// the manager's save row. Cards unlock the manager; stars and cards pay for levels; a hired
// manager sells its room's products every `sellClickDelay` seconds at its level's profit
// factor. Records live for the whole run (see ManagerSO_Finder).

#include "engine/assets/field_binder.h"
#include "engine/assets/asset_file_path.h"
#include "engine/event/event.h"
#include "engine/object/handle.h"
#include "game/core/save_row_ref.h"
#include "game/managers/manager_save_table.h"
#include "game/ids/manager_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class ManagerTierSO;

// Entry i of a manager's table belongs to level i + 1: its profit factor applies at that
// level and its costs pay for the next one.
struct ManagerUpgradeData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ManagerUpgradeData>& fields);
    int starCost = 0;
    int cardCost = 0;
    float profitFactor = 1;
};

class ManagerSO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ManagerSO>& fields);
    static constexpr std::string_view TypeName = "ManagerSO";
    static constexpr std::string_view Folder = "Tandemo/Managers";

    engine::Event<> onUnlock;
    engine::Event<> onUpgrade;
    engine::Event<> onCardAmountChange;

    ManagerTier tier = ManagerTier::Common;
    ManagerId id = ManagerId::None;
    engine::SpritePath icon;  // portrait
    std::string managerName;
    std::string description;
    float sellClickDelay = 1.5f;  // seconds between two automatic sales
    std::vector<ManagerUpgradeData> upgradeData;

    // The save row, fetched (and created as not unlocked, not hired, 0 cards, level 1) on
    // first use.
    ManagerSaveRow& saveRow();
    bool isUnlocked() { return saveRow().isUnlocked; }
    void setIsUnlocked(bool value);
    bool isHired() { return saveRow().isHired; }
    void setIsHired(bool value);
    int cardAmount() { return saveRow().cardAmount; }
    void setCardAmount(int value);  // then raises onCardAmountChange
    int curLevel() { return saveRow().level; }
    void setCurLevel(int value);

    bool IsMax() { return curLevel() >= int(upgradeData.size()); }
    // The entry of the current level and of the next one; null when the table has none.
    const ManagerUpgradeData* curUpData();
    const ManagerUpgradeData* nextUpData();
    ManagerTierSO* tierSO() const;

    // Negative amounts pay for upgrades; the first card unlocks the manager.
    void AddCards(int amount);
    // Diamonds that stand in for the stars and cards the next level still lacks.
    int GetCurGemUpCost();
    // One level up; payment and the maximum are the panels' business.
    void Upgrade();

private:
    SaveRowRef<ManagerSaveTable> _saveRow;
};

}  // namespace game
