#pragma once
// A marker for objects that stand in a stack; it has no behaviour.

#include "engine/object/component.h"

namespace game {

class StackObj : public engine::Component {};

}  // namespace game
