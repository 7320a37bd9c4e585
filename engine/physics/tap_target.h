#pragma once
// Marks an object as tappable in the 3D scene: onTapped fires when the player presses and
// releases on its collider (or a collider of its children) without dragging (see
// tap_detector.h).

#include "engine/event/event.h"
#include "engine/object/component.h"

namespace engine {

class TapTarget : public Component {
public:
    Event<> onTapped;
};

}  // namespace engine
