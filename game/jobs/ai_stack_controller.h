#pragma once
// Marks a worker's product-carrying rig in authored scenes; it has no data and no behaviour.

#include "engine/object/component.h"

namespace game {

class AIStackController : public engine::Component {};

}  // namespace game
