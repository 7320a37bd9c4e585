/*
 * Registers the configuration record and the initializer component under fixed names, which the
 * data files' $type values must match.
 */
#include "game/sdk/sdk_types.h"

#include "game/sdk/zelk_config_object.h"
#include "game/sdk/zelk_initializer.h"

#include "engine/assets/record_types.h"
#include "engine/component_registry/component_registry.h"

namespace zelk {

void registerSdkTypes() {
    engine::registerRecord<ZelkConfigObject>("ZelkConfigObject");
    engine::registerComponent<ZelkInitializer>("ZelkInitializer");
}

}  // namespace zelk
