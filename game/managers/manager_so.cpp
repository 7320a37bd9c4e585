/*
 * Reads and writes a manager's progress through its save row and works out what the next level
 * costs. Each setter changes the row and then calls Alert on the save table, so writing to the row
 * directly would skip that call. AddCards and Upgrade build on the setters and send their
 * analytics and events only once the row holds the new value.
 */
#include "game/managers/manager_so.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "game/analytics/progression_events.h"
#include "game/resources/resource_save_table.h"
#include "game/managers/manager_finders.h"

#include <algorithm>

namespace game {

ManagerSaveRow& ManagerSO::saveRow() {
    return _saveRow.get(id, [] { return std::make_unique<ManagerSaveRow>(false, false, 0, 1); });
}

void ManagerSO::setIsUnlocked(bool value) {
    saveRow().isUnlocked = value;
    ManagerSaveTable::Ins()->Alert();
}

void ManagerSO::setIsHired(bool value) {
    saveRow().isHired = value;
    ManagerSaveTable::Ins()->Alert();
}

void ManagerSO::setCardAmount(int value) {
    saveRow().cardAmount = value;
    ManagerSaveTable::Ins()->Alert();
    onCardAmountChange.invoke();
}

void ManagerSO::setCurLevel(int value) {
    saveRow().level = value;
    ManagerSaveTable::Ins()->Alert();
}

const ManagerUpgradeData* ManagerSO::curUpData() {
    // Level 1 reads entry 0. With five entries a level of 6 gives index 5, which the check below
    // turns into a logged null.
    int index = curLevel() - 1;
    if (index < 0 || index >= int(upgradeData.size())) {
        engine::log::error(
            engine::formatText("{0} {1} has no level {2}", TypeName, managerIdName(id), curLevel()));
        return nullptr;
    }
    return &upgradeData[size_t(index)];
}

const ManagerUpgradeData* ManagerSO::nextUpData() {
    // The current level is already the next level's index: at level 3, index 3 holds level 4. At
    // the top level this logs an error and gives null, so check IsMax first.
    int index = curLevel();
    if (index < 0 || index >= int(upgradeData.size())) {
        engine::log::error(
            engine::formatText("{0} {1} has no level {2}", TypeName, managerIdName(id), index + 1));
        return nullptr;
    }
    return &upgradeData[size_t(index)];
}

ManagerTierSO* ManagerSO::tierSO() const {
    return ManagerTierSO_Finder::GetTierSO(tier);
}

void ManagerSO::AddCards(int amount) {
    setCardAmount(cardAmount() + amount);
    // Payments come in as negative amounts and must not unlock. onCardAmountChange has already
    // been raised here, so on the first card its listeners still see the manager as locked.
    if (amount > 0 && !isUnlocked()) {
        setIsUnlocked(true);
        ProgressionEvents::Ins()->ManagerUnlock(id);
        onUnlock.invoke();
    }
}

int ManagerSO::GetCurGemUpCost() {
    const ManagerUpgradeData* data = curUpData();
    if (!data) return 0;
    const ResourceSaveRow* starRow = ResourceSaveTable::Ins()->Get(ResourceSaveId::Star);
    double stars = starRow ? starRow->amount : 0;

    auto starCost = float(data->starCost);
    // Surplus stars count as none missing, and a negative balance cannot push the shortfall above
    // the full cost.
    float missingStars = std::clamp(float(data->starCost - stars), 0.f, std::max(starCost, 0.f));
    int missingCards = std::clamp(data->cardCost - cardAmount(), 0, std::max(data->cardCost, 0));
    const ManagerTierSO* tierRecord = tierSO();
    float gemEquivalent = tierRecord ? tierRecord->gemEquivalent : 0.f;
    // With 10 stars and 4 cards missing at a gemEquivalent of 2.5, this gives 5 + 10 = 15. The
    // cast below drops any fraction.
    float price = missingStars * 0.5f + float(missingCards) * gemEquivalent;
    return int(price);
}

void ManagerSO::Upgrade() {
    setCurLevel(curLevel() + 1);
    ProgressionEvents::Ins()->ManagerUpgrade(id, curLevel());
    onUpgrade.invoke();
}

void ManagerUpgradeData::bindFields(engine::FieldBinder<ManagerUpgradeData>& fields) {
    fields.field("starCost", &ManagerUpgradeData::starCost)
        .field("cardCost", &ManagerUpgradeData::cardCost)
        .field("profitFactor", &ManagerUpgradeData::profitFactor);
}

void ManagerSO::bindFields(engine::FieldBinder<ManagerSO>& fields) {
    fields.field("tier", &ManagerSO::tier)
        .field("id", &ManagerSO::id)
        .field("icon", &ManagerSO::icon)
        .field("managerName", &ManagerSO::managerName)
        .field("description", &ManagerSO::description)
        .field("sellClickDelay", &ManagerSO::sellClickDelay)
        .field("upgradeData", &ManagerSO::upgradeData);
}

}  // namespace game
