#pragma once
// Binds the machine variants to the component registry. Call once at start-up, after
// registerProductionTypes.

namespace game {

void registerMachineVariantTypes();

}  // namespace game
