/*
 * Holds loose single values that need no table of their own, split by value type. An enum id picks
 * the row, a small row class carries the value, and a table class joins the two under its key in
 * the save file. Loading, lookup and writing come from BaseSaveTable, which calls back into the
 * number tables to clamp their rows. After changing a row in place, the owner must call Alert() on
 * its table, or the change is not scheduled for writing.
 */
#pragma once
// The four general-purpose tables: one bool, int, float or string value per id.

#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"

#include "engine/enum_table/enum_table.h"

namespace game {

// The numbers are the stored form: IsFirstInterShown is written under the key "100". Renumbering
// an entry would attach old saves to the wrong row, so new entries need unused numbers.
enum class BoolSaveId {
    RewardedFarmer = 0,
    RewardedJuicer = 1,
    RewardedCandyWorker = 2,
    RewardedPackegeWorker = 3,
    RewardedStrawFarmer = 4,
    RewardedCowFarmer = 5,
    RewardedChocolateCookcerChef = 6,
    RewardedChocolatePackegeWorker = 7,
    IsFirstInterShown = 100,
    Level1FirstChest3D = 200,
    Level1SecondChest3D = 201,
    Level2FirstChest3D = 202,
    Level2SecondChest3D = 203,
    Level2ThirdChest3D = 204,
};

// The unnamed parameter only selects this overload by enum type; its value is not read.
constexpr auto enumTable(BoolSaveId) {
    using B = BoolSaveId;
    return engine::makeEnumTable<BoolSaveId>(
        "BoolSaveId", {{"RewardedFarmer", B::RewardedFarmer},
                       {"RewardedJuicer", B::RewardedJuicer},
                       {"RewardedCandyWorker", B::RewardedCandyWorker},
                       {"RewardedPackegeWorker", B::RewardedPackegeWorker},
                       {"RewardedStrawFarmer", B::RewardedStrawFarmer},
                       {"RewardedCowFarmer", B::RewardedCowFarmer},
                       {"RewardedChocolateCookcerChef", B::RewardedChocolateCookcerChef},
                       {"RewardedChocolatePackegeWorker", B::RewardedChocolatePackegeWorker},
                       {"IsFirstInterShown", B::IsFirstInterShown},
                       {"Level1FirstChest3D", B::Level1FirstChest3D},
                       {"Level1SecondChest3D", B::Level1SecondChest3D},
                       {"Level2FirstChest3D", B::Level2FirstChest3D},
                       {"Level2SecondChest3D", B::Level2SecondChest3D},
                       {"Level2ThirdChest3D", B::Level2ThirdChest3D}});
}

enum class IntSaveId {
    RemoveAdsPopUpInterCount = 0,
    CurDailyChancePackIndex = 1,
    CommonChestShownRewardedAmount = 2,
    GemShownRewardedAmount = 3,
    RenovateIndex = 4,
};

enum class FloatSaveId {
    DoubleIncomeDur = 0,
    PlayDuration = 1,
    NextPlayDurationEvent = 2,
};

// Zero is SavePath, so a row whose id was not set carries that id whatever key it is stored under.
// The table finds rows by key, not by this field.
enum class StringSaveId {
    Test = -999,
    SavePath = 0,
    SaveVersion = 1,
};

class BoolSaveRow : public BaseSaveRow<BoolSaveId> {
public:
    bool value = false;
    // The table needs a default constructor: it builds a blank row as the expected shape and as
    // the target to read into.
    BoolSaveRow() = default;
    explicit BoolSaveRow(bool v) : value(v) {}
    SAVE_ROW_FIELDS(BoolSaveRow, id, value)
};

class IntSaveRow : public BaseSaveRow<IntSaveId> {
public:
    int value = 0;
    IntSaveRow() = default;
    explicit IntSaveRow(int v) : value(v) {}
    SAVE_ROW_FIELDS(IntSaveRow, id, value)
};

class FloatSaveRow : public BaseSaveRow<FloatSaveId> {
public:
    float value = 0;
    FloatSaveRow() = default;
    explicit FloatSaveRow(float v) : value(v) {}
    SAVE_ROW_FIELDS(FloatSaveRow, id, value)
};

// The value starts as an empty reference (null in the file) until an owner sets it.
class StringSaveRow : public BaseSaveRow<StringSaveId> {
public:
    std::optional<std::string> value;
    StringSaveRow() = default;
    explicit StringSaveRow(std::string v) : value(std::move(v)) {}
    friend void to_json(nlohmann::json& j, const StringSaveRow& r) {
        // Both branches are wrapped as json because the conditional needs one common type; an
        // unset value is written as null rather than left out.
        j = {{"id", r.id}, {"value", r.value ? nlohmann::json(*r.value) : nlohmann::json(nullptr)}};
    }
    friend void from_json(const nlohmann::json& j, StringSaveRow& r) {
        r.id = j.value("id", StringSaveId{});
        auto v = j.find("value");
        // Null, a missing entry or a non-string leaves the value unset, which stays distinct from
        // a stored empty string.
        if (v != j.end() && v->is_string())
            r.value = v->get<std::string>();
        else
            r.value.reset();
    }
};

class BoolSaveTable : public BaseSaveTable<BoolSaveId, BoolSaveRow, BoolSaveTable> {
public:
    // The name must be set before the first lookup, since loading reads the file entry under it.
    BoolSaveTable() { tableName = SaveTableKeys::Bool; }
};
// Every int row is a count and every float row a duration or a time played: none is negative,
// but for the play-time milestone, whose -1 means "no more milestones".
class IntSaveTable : public BaseSaveTable<IntSaveId, IntSaveRow, IntSaveTable> {
public:
    IntSaveTable() { tableName = SaveTableKeys::Int; }
    // The base detects this function by its call signature. A changed name or parameter list can
    // still compile, but the clamp is then silently skipped.
    static void ClampToGameRange(IntSaveId, IntSaveRow& row, std::vector<std::string>& clamped) {
        clampSaved(row.value, 0, largestSavedCount, "value", clamped);
    }
};
class FloatSaveTable : public BaseSaveTable<FloatSaveId, FloatSaveRow, FloatSaveTable> {
public:
    FloatSaveTable() { tableName = SaveTableKeys::Float; }
    static void ClampToGameRange(FloatSaveId id, FloatSaveRow& row, std::vector<std::string>& clamped) {
        // A stored -1 stays -1 for NextPlayDurationEvent but becomes 0 for PlayDuration.
        float lowest = id == FloatSaveId::NextPlayDurationEvent ? -1.f : 0.f;
        clampSaved(row.value, lowest, float(largestSavedCount), "value", clamped);
    }
};
class StringSaveTable : public BaseSaveTable<StringSaveId, StringSaveRow, StringSaveTable> {
public:
    StringSaveTable() { tableName = SaveTableKeys::String; }
};

}  // namespace game
