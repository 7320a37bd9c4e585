/*
 * Defines the manager and tier enums, each with a table that pairs its members with their names,
 * and the lookups from value to name. The tables are written by hand, so a new member needs a row
 * in its table as well.
 */
#pragma once
// Who the managers are and how rare. Member names are what players and analytics see.

#include "engine/enum_table/enum_table.h"

#include <string_view>

namespace game {

enum class ManagerId : int {
    // Lies outside the run from 0 to 11, so it must be ruled out before a value is used as an
    // index.
    None = -1,
    EthanTheOrchardMaster = 0,
    JuliaHarvestingExpert = 1,
    HarperTheHayMaestro = 2,
    OliviaTheJuiceMaven = 3,
    MaxConsistencySpecialist = 4,
    LiamTheDairyDynam = 5,
    JacksonTheSweetSage = 6,
    EmmaTheCutter = 7,
    CharlotteTheCocoaConnoisseur = 8,
    NoahTheCandyArtisan = 9,
    JamesTheWrappingWizard = 10,
    RyanTheCocoaArtist = 11,
};

// The parameter has no name because only its type matters: it selects this overload among the
// enumTable functions.
constexpr auto enumTable(ManagerId) {
    return engine::makeEnumTable<ManagerId>(
        "ManagerId", {
        {"None", ManagerId::None},
        {"EthanTheOrchardMaster", ManagerId::EthanTheOrchardMaster},
        {"JuliaHarvestingExpert", ManagerId::JuliaHarvestingExpert},
        {"HarperTheHayMaestro", ManagerId::HarperTheHayMaestro},
        {"OliviaTheJuiceMaven", ManagerId::OliviaTheJuiceMaven},
        {"MaxConsistencySpecialist", ManagerId::MaxConsistencySpecialist},
        {"LiamTheDairyDynam", ManagerId::LiamTheDairyDynam},
        {"JacksonTheSweetSage", ManagerId::JacksonTheSweetSage},
        {"EmmaTheCutter", ManagerId::EmmaTheCutter},
        {"CharlotteTheCocoaConnoisseur", ManagerId::CharlotteTheCocoaConnoisseur},
        {"NoahTheCandyArtisan", ManagerId::NoahTheCandyArtisan},
        {"JamesTheWrappingWizard", ManagerId::JamesTheWrappingWizard},
        {"RyanTheCocoaArtist", ManagerId::RyanTheCocoaArtist}});
}

// The member name is shown to players as the tier a room asks for.
enum class ManagerTier : int {
    // The values rise with rarity, from 0 to 3.
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legandary = 3,
};

constexpr auto enumTable(ManagerTier) {
    return engine::makeEnumTable<ManagerTier>(
        "ManagerTier", {
        {"Common", ManagerTier::Common},
        {"Rare", ManagerTier::Rare},
        {"Epic", ManagerTier::Epic},
        {"Legandary", ManagerTier::Legandary}});
}

// None has a row of its own, so it reads "None"; "Unknown" is passed as the fallback name.
constexpr std::string_view managerIdName(ManagerId id) {
    return engine::enumName(id, "Unknown");
}

constexpr std::string_view managerTierName(ManagerTier tier) {
    return engine::enumName(tier, "Unknown");
}

}  // namespace game
