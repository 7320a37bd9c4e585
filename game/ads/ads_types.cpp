/*
 * Ties the ADManager class to the component name "ADManager" at registration.
 */
#include "game/ads/ads_types.h"

#include "game/ads/ad_manager.h"

#include "engine/component_registry/component_registry.h"

namespace game {

void registerAdsTypes() { engine::registerComponent<ADManager>("ADManager"); }

}  // namespace game
