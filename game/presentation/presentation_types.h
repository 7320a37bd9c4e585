#pragma once
// Binds the presentation components and records for authored data; call once at start-up,
// after the engine's own types.

namespace game {

void registerPresentationTypes();

}  // namespace game
