#pragma once
// Who the managers are and how rare. Member names are what players and analytics see.

#include <string_view>

namespace game {

enum class ManagerId : int {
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

// The member name is shown to players as the tier a room asks for.
enum class ManagerTier : int {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legandary = 3,
};

constexpr std::string_view managerIdName(ManagerId id) {
    switch (id) {
        case ManagerId::None:
            return "None";
        case ManagerId::EthanTheOrchardMaster:
            return "EthanTheOrchardMaster";
        case ManagerId::JuliaHarvestingExpert:
            return "JuliaHarvestingExpert";
        case ManagerId::HarperTheHayMaestro:
            return "HarperTheHayMaestro";
        case ManagerId::OliviaTheJuiceMaven:
            return "OliviaTheJuiceMaven";
        case ManagerId::MaxConsistencySpecialist:
            return "MaxConsistencySpecialist";
        case ManagerId::LiamTheDairyDynam:
            return "LiamTheDairyDynam";
        case ManagerId::JacksonTheSweetSage:
            return "JacksonTheSweetSage";
        case ManagerId::EmmaTheCutter:
            return "EmmaTheCutter";
        case ManagerId::CharlotteTheCocoaConnoisseur:
            return "CharlotteTheCocoaConnoisseur";
        case ManagerId::NoahTheCandyArtisan:
            return "NoahTheCandyArtisan";
        case ManagerId::JamesTheWrappingWizard:
            return "JamesTheWrappingWizard";
        case ManagerId::RyanTheCocoaArtist:
            return "RyanTheCocoaArtist";
    }
    return "Unknown";
}

constexpr std::string_view managerTierName(ManagerTier tier) {
    switch (tier) {
        case ManagerTier::Common:
            return "Common";
        case ManagerTier::Rare:
            return "Rare";
        case ManagerTier::Epic:
            return "Epic";
        case ManagerTier::Legandary:
            return "Legandary";
    }
    return "Unknown";
}

}  // namespace game
