#pragma once
// Binds the start scene's components to the data layer: the save migration, the game starter
// and the fader. None has authored fields; the fader takes the animator and the canvas group
// of its own object. Call once at start-up.

namespace game {

void registerStartupTypes();

}  // namespace game
