#pragma once
// Binds the products, slots, fruit skins, machines and the timer badge to the data layer. Call
// once at start-up, before the first scene or template is read, after the engine's render
// components (engine::registerRenderTypes), which the product templates use.

namespace game {

void registerProductionTypes();

}  // namespace game
