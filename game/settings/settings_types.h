#pragma once
// Binds the settings menu, its open button and the on/off switch to the data layer. Call once
// at start-up, before the first load.

namespace game {

void registerSettingsTypes();

}  // namespace game
