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

    engine::registerStruct<ManagerUpgradeData>("ManagerUpgradeData");
    engine::registerRecord<ManagerSO>("ManagerSO");
    engine::registerRecord<ManagerTierSO>("ManagerTierSO");
}

}  // namespace game
