#include "game/managers/manager_records.h"

#include "engine/assets/record_types.h"
#include "game/managers/manager_so.h"
#include "game/managers/manager_tier_so.h"

namespace game {

void registerManagerRecords() {
    using M = ManagerId;
    engine::registerEnum<ManagerId>("ManagerId",
                                    {{"None", M::None},
                                     {"EthanTheOrchardMaster", M::EthanTheOrchardMaster},
                                     {"JuliaHarvestingExpert", M::JuliaHarvestingExpert},
                                     {"HarperTheHayMaestro", M::HarperTheHayMaestro},
                                     {"OliviaTheJuiceMaven", M::OliviaTheJuiceMaven},
                                     {"MaxConsistencySpecialist", M::MaxConsistencySpecialist},
                                     {"LiamTheDairyDynam", M::LiamTheDairyDynam},
                                     {"JacksonTheSweetSage", M::JacksonTheSweetSage},
                                     {"EmmaTheCutter", M::EmmaTheCutter},
                                     {"CharlotteTheCocoaConnoisseur", M::CharlotteTheCocoaConnoisseur},
                                     {"NoahTheCandyArtisan", M::NoahTheCandyArtisan},
                                     {"JamesTheWrappingWizard", M::JamesTheWrappingWizard},
                                     {"RyanTheCocoaArtist", M::RyanTheCocoaArtist}});
    engine::registerEnum<ManagerTier>("ManagerTier", {{"Common", ManagerTier::Common},
                                                      {"Rare", ManagerTier::Rare},
                                                      {"Epic", ManagerTier::Epic},
                                                      {"Legandary", ManagerTier::Legandary}});

    engine::registerStruct<ManagerUpgradeData>("ManagerUpgradeData")
        .field("starCost", &ManagerUpgradeData::starCost)
        .field("cardCost", &ManagerUpgradeData::cardCost)
        .field("profitFactor", &ManagerUpgradeData::profitFactor);
    engine::registerRecord<ManagerSO>("ManagerSO")
        .field("tier", &ManagerSO::tier)
        .field("id", &ManagerSO::id)
        .field("icon", &ManagerSO::icon)
        .field("managerName", &ManagerSO::managerName)
        .field("description", &ManagerSO::description)
        .field("sellClickDelay", &ManagerSO::sellClickDelay)
        .field("upgradeData", &ManagerSO::upgradeData);
    engine::registerRecord<ManagerTierSO>("ManagerTierSO")
        .field("tier", &ManagerTierSO::tier)
        .field("gemEquivalent", &ManagerTierSO::gemEquivalent)
        .field("tierIcon", &ManagerTierSO::tierIcon)
        .field("background", &ManagerTierSO::background);
}

}  // namespace game
