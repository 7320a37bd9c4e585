#pragma once
// The shop's offers and what taking one records: one row per offer in "IAP_ShopSaveTable".
// Once-only grants are not saved by their holders; each offer applies them again at launch
// from its row.

#include "engine/enum_table/enum_table.h"
#include "game/core/base_save_table.h"
#include "game/core/save_table_keys.h"

namespace game {

enum class ShopOfferId {
    RemoveAds = 0,            // the plain remove-ads offer of the shop
    RemoveAdsDiscount30 = 1,  // the four the remove-ads pop-up alone shows
    RemoveAdsDiscount40 = 2,
    RemoveAdsDiscount50 = 3,
    RemoveAdsDiscount60 = 4,
    ForeverX2Profit = 10,
    StarterBundle = 20,
    DailyChancePack1 = 30,
    DailyChancePack2 = 31,
    GemPack1 = 40,
    GemPack2 = 41,
    GemPack3 = 42,
    GemPack4 = 43,
    GemPack5 = 44,
};

constexpr auto enumTable(ShopOfferId) {
    return engine::makeEnumTable<ShopOfferId>(
        "ShopOfferId", {
        {"RemoveAds", ShopOfferId::RemoveAds},
        {"RemoveAdsDiscount30", ShopOfferId::RemoveAdsDiscount30},
        {"RemoveAdsDiscount40", ShopOfferId::RemoveAdsDiscount40},
        {"RemoveAdsDiscount50", ShopOfferId::RemoveAdsDiscount50},
        {"RemoveAdsDiscount60", ShopOfferId::RemoveAdsDiscount60},
        {"ForeverX2Profit", ShopOfferId::ForeverX2Profit},
        {"StarterBundle", ShopOfferId::StarterBundle},
        {"DailyChancePack1", ShopOfferId::DailyChancePack1},
        {"DailyChancePack2", ShopOfferId::DailyChancePack2},
        {"GemPack1", ShopOfferId::GemPack1},
        {"GemPack2", ShopOfferId::GemPack2},
        {"GemPack3", ShopOfferId::GemPack3},
        {"GemPack4", ShopOfferId::GemPack4},
        {"GemPack5", ShopOfferId::GemPack5}});
}

// The offer's member name, as the shop's events write it.
constexpr std::string_view shopOfferIdName(ShopOfferId offer) {
    return engine::enumName(offer);
}

class IAP_ShopSaveRow : public BaseSaveRow<ShopOfferId> {
public:
    bool isPurchased = false;
    IAP_ShopSaveRow() = default;
    explicit IAP_ShopSaveRow(ShopOfferId offer, bool purchased = false) : isPurchased(purchased) { id = offer; }
    SAVE_ROW_FIELDS(IAP_ShopSaveRow, id, isPurchased)
};

class IAP_ShopSaveTable : public BaseSaveTable<ShopOfferId, IAP_ShopSaveRow, IAP_ShopSaveTable> {
public:
    IAP_ShopSaveTable() { tableName = SaveTableKeys::IAP_Shop; }

    // The offer's row, created as not taken on first use.
    IAP_ShopSaveRow& rowOf(ShopOfferId offer) {
        return GetOrDefault(offer, std::make_unique<IAP_ShopSaveRow>(offer));
    }
    bool isPurchased(ShopOfferId offer) {
        IAP_ShopSaveRow* row = Get(offer);
        return row && row->isPurchased;
    }
    void setPurchased(ShopOfferId offer) {
        rowOf(offer).isPurchased = true;
        Alert();
    }
};

}  // namespace game
