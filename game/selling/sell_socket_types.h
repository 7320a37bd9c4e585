#pragma once
// Binds the sale point, sell button and customer components to the data layer. Call once at
// start-up, before the first scene or template is read.

namespace game {

void registerSellingTypes();

}  // namespace game
