#pragma once
// Asset record of one production room: its unlock price, its level with the sell price of its
// product and the price of the next level, the production platforms that open at given
// levels, its per-room upgrades and the managers it may hire. Prices come from two authored
// tables or, with `useFormula`, from growth factors rounded to `rollDigit`. What changes
// during play lives in the room's save row. Records live for the whole run.

#include "engine/assets/field_binder.h"
#include "engine/assets/asset_file_path.h"
#include "engine/event/event.h"
#include "engine/object/handle.h"
#include "game/core/save_row_ref.h"
#include "game/ids/manager_types.h"
#include "game/rooms/room_save_table.h"
#include "game/ids/room_types.h"
#include "game/rooms/room_upgrade.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class ManagerSO;

class RoomSO {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<RoomSO>& fields);
    static constexpr std::string_view TypeName = "RoomSO";

    engine::Event<> onUnlock;        // after the room was unlocked
    engine::Event<> onUpgrade;       // after the room level rose
    engine::Event<> onManagerHired;  // after a manager was hired for the room

    RoomId roomId = RoomId::Room1;
    std::string roomName;
    engine::SpritePath roomIcon;
    std::vector<ManagerId> hirableManagersId;  // in preference order
    ManagerTier reqManagerTier = ManagerTier::Common;
    int reqManagerLevel = 0;
    std::string productionPlatformName;
    engine::SpritePath productionPlatformIcon;
    int unlockCost = 0;       // 0: always unlocked
    bool useFormula = false;  // prices from the factors below, else from the tables
    int rollDigit = 10000;    // rounding unit of formula prices; 0: no rounding
    int _initialProductSellPrice = 200;
    float _sellPriceFactor = 1.08f;
    std::vector<double> sellAr;  // sell price by level - 1 (tables)
    int _initialUpgradeCost = 100;
    float _upgradePriceFactor = 1.2f;
    int _tierUpgradeFactor = 2;     // sell price multiplier per extra production platform
    std::vector<double> upgradeAr;  // price of the next level by level - 1 (tables)
    // Ascending levels that each open one more platform; the last is the maximum level.
    std::vector<int> _productionPlatformUnlockLevels;
    std::vector<RoomUpgrade> _roomUpgrades;

    // The save row, fetched (and created fresh) on first use. Setters save.
    RoomSaveRow& roomSave();
    int curRoomLevel() { return roomSave().curRoomLevel; }
    void setCurRoomLevel(int level);
    bool isUnlocked() { return roomSave().isUnlocked; }
    void setIsUnlocked(bool unlocked);
    ManagerId hiredManagerId() { return roomSave().hiredManagerId; }
    void setHiredManagerId(ManagerId id);
    ManagerSO* hiredManagerSO();

    // The rule for "is this room open": always when it costs nothing.
    bool IsUnlocked() { return unlockCost == 0 || isUnlocked(); }

    double GetCurSellPrice();
    double GetUpgradeCost();
    float GetProductionDur();  // the current value of the Tools upgrade
    // 1 + the platforms whose level is reached at the current level + `levelFactor`.
    int GetCurProductionPlatformCount(int levelFactor = 0);
    int curProdPlatformUnlockLevel();   // the level opening the next platform (the last once all are open)
    int prevProdPlatformUnlockLevel();  // the level that opened the latest platform (1 before any)
    bool IsMax();

    std::vector<RoomUpgrade>& GetRoomUpgrades() { return _roomUpgrades; }
    RoomUpgrade* GetRoomUpgradeOfType(RoomUpgradeType type);

    bool CanAffordUnlock();
    bool Unlock(bool takeCost);
    bool CanAffordUpgrade();
    // One level up, paid with cash when `takeCost`; the maximum is the panel's business.
    bool Upgrade(bool takeCost);

    // The unlocked, not yet hired manager to offer; prefers a higher level of the required tier.
    ManagerSO* GetHirableManager();
    void HireManager(ManagerSO& manager);

private:
    double roundToRollDigit(double raw) const;
    int platformIndexAfterLevel();

    SaveRowRef<RoomSaveTable> _roomSave;
};

}  // namespace game
