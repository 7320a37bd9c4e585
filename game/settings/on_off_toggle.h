#pragma once
// An on/off switch on a button: a click flips it; the handle slides to its on or off position
// in 0.1 s and the background takes the matching colour when it arrives. Every switch raises
// onToggle with the new state, also when set from code.

#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/game_object.h"
#include "engine/ui/image.h"

namespace game {

class OnOffToggle : public engine::Component {
public:
    engine::Event<bool> onToggle;

    engine::Color _onBackgroundColor = engine::Color(0.30f, 0.78f, 0.35f, 1);
    engine::Color _offBackgroundColor = engine::Color(0.55f, 0.55f, 0.58f, 1);
    engine::Handle<engine::Image> _toggleBackground;
    engine::Handle<engine::GameObject> _onPos;
    engine::Handle<engine::GameObject> _offPos;
    engine::Handle<engine::GameObject> _toggleHandle;
    bool _isOn = false;

    void Toggle();  // the button's click handler
    void SetToggle(bool on);
    void ToggleOn();
    void ToggleOff();

    void onCreate() override;

private:
    void slide(bool on);
};

}  // namespace game
