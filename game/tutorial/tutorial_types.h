#pragma once
// Binds the stage tutorial's components to the data layer. Call once at start-up, before the
// first load.

namespace game {

void registerTutorialTypes();

}  // namespace game
