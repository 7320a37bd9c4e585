#pragma once
// Binds the manager buttons and panels to the component registry. Call once at start-up.

namespace game {

void registerManagerPanelTypes();

}  // namespace game
