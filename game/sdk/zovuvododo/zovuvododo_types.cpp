/*
 * Registers the adapter component under the string that scene data names in `$type`.
 */
#include "game/sdk/zovuvododo/zovuvododo_types.h"

#include "game/sdk/zovuvododo/zelk_zovuvododo.h"

#include "engine/component_registry/component_registry.h"

namespace zelk {

void registerZovuvododoTypes() { engine::registerComponent<ZelkZovuvododo>("ZelkZovuvododo"); }

}  // namespace zelk
