/*
 * Makes ProgressionEvents known to the component registry, with its version text as the one
 * authored field.
 */
#include "game/analytics/analytics_types.h"

#include "engine/component_registry/component_registry.h"
#include "game/analytics/progression_events.h"

namespace game {

void registerAnalyticsTypes() {
    engine::registerComponent<ProgressionEvents>("ProgressionEvents").field("Verison", &ProgressionEvents::Verison);
}

}  // namespace game
