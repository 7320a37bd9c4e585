#pragma once
// Development aid: the first button of the scene spawns the screen text "UI FLOATING TEXT"
// with a random background colour, and a press on this object spawns the world text
// "!THIS IS A FLOATING TEXT" above it.

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class Button;
}

namespace game {

class TestFloatingTextManager : public engine::Component {
public:
    void onFirstFrame() override;
    // A press of the object's collider.
    void OnMouseDown();

private:
    void spawnUiText();

    engine::Handle<engine::Button> _button;
};

}  // namespace game
