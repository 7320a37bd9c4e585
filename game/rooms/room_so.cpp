/*
 * Works out what a room's product sells for, what its next level costs and which platform level
 * comes next, and carries out its unlock, upgrade and hire. Play changes the saved row behind
 * roomSave, so prices and platform counts are computed from the saved level on each call. Unlock
 * and Upgrade share one order: take the cost if asked, write the row, raise the event, then report
 * progress, so listeners already see the new state.
 */
#include "game/rooms/room_so.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "game/analytics/progression_events.h"
#include "game/remote_values/remote_values_getter.h"
#include "game/resources/resource_manager.h"
#include "game/managers/manager_finders.h"
#include "game/rooms/double_income_query.h"
#include "game/rooms/saved_cash.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Entry level - 1 of a price table; a table that runs short is an authoring error, answered
// with its last entry so that prices never fall to nothing.
double tableEntry(const std::vector<double>& table, int level, RoomId roomId, std::string_view tableName) {
    if (table.empty()) {
        engine::log::error(engine::formatText("{0} of id {1} has an empty {2}", RoomSO::TypeName,
                                              roomIdName(roomId), tableName));
        return 0;
    }
    // Levels start at 1 and entries at 0, so level 3 reads index 2. In a table of two entries that
    // is past the end, and the second entry is returned after the error.
    int index = level - 1;
    if (index >= 0 && index < int(table.size())) return table[size_t(index)];
    engine::log::error(engine::formatText("{0} of id {1} has no {2} entry for level {3}", RoomSO::TypeName,
                                          roomIdName(roomId), tableName, level));
    return index < 0 ? table.front() : table.back();
}

}  // namespace

RoomSaveRow& RoomSO::roomSave() {
    return _roomSave.get(roomId, [&] { return newRoomSaveRow(roomId); });
}

void RoomSO::setCurRoomLevel(int level) {
    // Kept within the range the save table also enforces, so a level of 0 is stored as 1.
    roomSave().curRoomLevel = std::clamp(level, 1, MaxRoomLevel);
    RoomSaveTable::Ins()->Alert();
}

void RoomSO::setIsUnlocked(bool unlocked) {
    roomSave().isUnlocked = unlocked;
    RoomSaveTable::Ins()->Alert();
}

void RoomSO::setHiredManagerId(ManagerId id) {
    roomSave().hiredManagerId = id;
    RoomSaveTable::Ins()->Alert();
}

ManagerSO* RoomSO::hiredManagerSO() {
    if (hiredManagerId() == ManagerId::None) return nullptr;
    return ManagerSO_Finder::GetManagerSO(hiredManagerId());
}

double RoomSO::roundToRollDigit(double raw) const {
    // A step of 0 means no rounding and also avoids dividing by zero. With a step of 5, a raw 123
    // becomes 24.6, then 25, then 125; with a step of 10, a raw 25 lands on 20.
    if (rollDigit == 0) return raw;
    // nearbyint rounds an exact half to the even neighbour.
    return std::nearbyint(raw / rollDigit) * rollDigit;
}

double RoomSO::GetCurSellPrice() {
    int level = curRoomLevel();
    double doubleIncome = DoubleIncomeQuery::isRwActive() ? 2 : 1;
    if (!useFormula) return tableEntry(sellAr, level, roomId, "sellAr") * doubleIncome;

    float factor = RemoteValuesGetter::GetRoomSellPriceFactor(roomId, _sellPriceFactor);
    // The 1 counts platforms as of the next level: with one unlocking at level 10, the tier factor
    // already applies at level 9.
    int platforms = GetCurProductionPlatformCount(1);
    // The first platform adds no tier factor, since the exponent is then 0. For example, a factor
    // of 1.1, a starting price of 10 and level 3 give 12.1; two platforms with a tier factor of 2
    // make it 24.2, and double income 48.4 before rounding.
    float tierPower = std::pow(float(_tierUpgradeFactor), float(platforms - 1));
    double raw =
        std::pow(double(factor), double(level - 1)) * _initialProductSellPrice * tierPower * doubleIncome;
    return roundToRollDigit(raw);
}

double RoomSO::GetUpgradeCost() {
    int level = curRoomLevel();
    if (!useFormula) return tableEntry(upgradeAr, level, roomId, "upgradeAr");

    float factor = RemoteValuesGetter::GetRoomUpgradePriceFactor(roomId, _upgradePriceFactor);
    // Level 1 costs exactly the initial cost before rounding; with a cost of 100 and a factor of
    // 1.5, level 3 costs 225.
    double raw = std::pow(double(factor), double(level - 1)) * _initialUpgradeCost;
    return roundToRollDigit(raw);
}

float RoomSO::GetProductionDur() {
    RoomUpgrade* tools = GetRoomUpgradeOfType(RoomUpgradeType::Tools);
    const UpgradeData* step = tools ? tools->GetCurUpData() : nullptr;
    if (!tools)
        engine::log::error(
            engine::formatText("{0} of id {1} has no Tools upgrade", TypeName, roomIdName(roomId)));
    // A Tools upgrade that has no current step also gives 0, but without the error above.
    return step ? step->value : 0.f;
}

// Counts the platforms open at the current level plus levelFactor. The first needs no unlock
// level, hence the added 1: with unlock levels 10 and 25, level 12 gives 2 for a levelFactor of 0,
// and level 24 gives 3 for a levelFactor of 1.
int RoomSO::GetCurProductionPlatformCount(int levelFactor) {
    int level = curRoomLevel() + levelFactor;
    auto reached =
        std::count_if(_productionPlatformUnlockLevels.begin(), _productionPlatformUnlockLevels.end(),
                      [level](int unlockLevel) { return level >= unlockLevel; });
    return 1 + int(reached);
}

// Index of the first unlock level above the current one, held at the last entry once all are
// passed. With 10, 25 and 50, level 10 gives index 1 and level 60 gives 2. The list must not be
// empty, as the clamp would then have an upper bound of -1; both callers check this first.
int RoomSO::platformIndexAfterLevel() {
    int level = curRoomLevel();
    auto firstAbove =
        std::find_if(_productionPlatformUnlockLevels.begin(), _productionPlatformUnlockLevels.end(),
                     [level](int unlockLevel) { return unlockLevel > level; });
    int last = int(_productionPlatformUnlockLevels.size()) - 1;
    return std::clamp(int(firstAbove - _productionPlatformUnlockLevels.begin()), 0, last);
}

int RoomSO::curProdPlatformUnlockLevel() {
    if (_productionPlatformUnlockLevels.empty()) return 1;
    return _productionPlatformUnlockLevels[size_t(platformIndexAfterLevel())];
}

// Lower end of the span whose upper end is curProdPlatformUnlockLevel. With 10, 25 and 50, level
// 12 lies between 10 and 25; before the first unlock level the span starts at 1.
int RoomSO::prevProdPlatformUnlockLevel() {
    if (_productionPlatformUnlockLevels.empty()) return 1;
    int index = platformIndexAfterLevel();
    return index == 0 ? 1 : _productionPlatformUnlockLevels[size_t(index - 1)];
}

bool RoomSO::IsMax() {
    if (_productionPlatformUnlockLevels.empty()) {
        // Without platform levels there is no level to reach: the room counts as finished.
        engine::log::error(engine::formatText("{0} of id {1} has no production platform unlock levels",
                                              TypeName, roomIdName(roomId)));
        return true;
    }
    // The last entry is taken as the highest, so the unlock levels must be listed in ascending
    // order.
    return curRoomLevel() >= _productionPlatformUnlockLevels.back();
}

RoomUpgrade* RoomSO::GetRoomUpgradeOfType(RoomUpgradeType type) {
    auto it = std::find_if(_roomUpgrades.begin(), _roomUpgrades.end(),
                           [type](const RoomUpgrade& upgrade) { return upgrade.upgradeType == type; });
    // The pointer leads into this record's own list and must not be kept across changes to that
    // list.
    return it == _roomUpgrades.end() ? nullptr : &*it;
}

bool RoomSO::CanAffordUnlock() {
    return savedCash() >= unlockCost;
}

bool RoomSO::Unlock(bool takeCost) {
    if (takeCost) {
        if (!CanAffordUnlock()) return false;
        // Spending is booked as a negative earning.
        ResourceManager::Ins()->AddEarn(ResourceSaveId::Cash, -double(unlockCost), ResourceSource::RoomUnlock);
    }
    setIsUnlocked(true);
    onUnlock.invoke();
    ProgressionEvents::Ins()->RoomUnlocked(roomId);
    return true;
}

bool RoomSO::CanAffordUpgrade() {
    return savedCash() >= GetUpgradeCost();
}

bool RoomSO::Upgrade(bool takeCost) {
    if (takeCost) {
        if (!CanAffordUpgrade()) return false;
        // The cost is taken before the level rises, because GetUpgradeCost reads the current level
        // and would otherwise charge for the following step.
        ResourceManager::Ins()->AddEarn(ResourceSaveId::Cash, -GetUpgradeCost(), ResourceSource::RoomUpgrade);
    }
    int level = curRoomLevel() + 1;
    setCurRoomLevel(level);
    onUpgrade.invoke();
    // An upgrade that took no cash is reported as RW.
    ProgressionEvents::Ins()->RoomUpgraded(roomId, level, takeCost ? PurchaseType::Coin : PurchaseType::RW);
    return true;
}

ManagerSO* RoomSO::GetHirableManager() {
    ManagerSO* candidate = nullptr;
    for (ManagerId id : hirableManagersId) {
        ManagerSO* manager = ManagerSO_Finder::GetManagerSO(id);
        // Ids without a record and managers that are locked or already hired are passed over; when
        // none remains the result is null.
        if (!manager || !manager->isUnlocked() || manager->isHired()) continue;
        if (!candidate)
            candidate = manager;
        else if (manager->tier == reqManagerTier && manager->curLevel() > candidate->curLevel())
            candidate = manager;
    }
    return candidate;
}

// A hire is stored twice, as the id in the room's row and as a flag on the manager. Both are
// written before the event, so listeners find them in agreement.
void RoomSO::HireManager(ManagerSO& manager) {
    setHiredManagerId(manager.id);
    manager.setIsHired(true);
    onManagerHired.invoke();
}

// The strings are the keys used in data, so a member can be renamed freely as long as its string
// stays the same.
void RoomSO::bindFields(engine::FieldBinder<RoomSO>& fields) {
    fields.field("roomId", &RoomSO::roomId)
        .field("roomName", &RoomSO::roomName)
        .field("roomIcon", &RoomSO::roomIcon)
        .field("hirableManagersId", &RoomSO::hirableManagersId)
        .field("reqManagerTier", &RoomSO::reqManagerTier)
        .field("reqManagerLevel", &RoomSO::reqManagerLevel)
        .field("productionPlatformName", &RoomSO::productionPlatformName)
        .field("productionPlatformIcon", &RoomSO::productionPlatformIcon)
        .field("unlockCost", &RoomSO::unlockCost)
        .field("useFormula", &RoomSO::useFormula)
        .field("rollDigit", &RoomSO::rollDigit)
        .field("_initialProductSellPrice", &RoomSO::_initialProductSellPrice)
        .field("_sellPriceFactor", &RoomSO::_sellPriceFactor)
        .field("sellAr", &RoomSO::sellAr)
        .field("_initialUpgradeCost", &RoomSO::_initialUpgradeCost)
        .field("_upgradePriceFactor", &RoomSO::_upgradePriceFactor)
        .field("_tierUpgradeFactor", &RoomSO::_tierUpgradeFactor)
        .field("upgradeAr", &RoomSO::upgradeAr)
        .field("_productionPlatformUnlockLevels", &RoomSO::_productionPlatformUnlockLevels)
        .field("_roomUpgrades", &RoomSO::_roomUpgrades);
}

}  // namespace game
