#include "game/settings/on_off_toggle.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"

namespace game {

namespace {
constexpr float kSlideSeconds = 0.1f;
}

void OnOffToggle::onCreate() {
    if (engine::Button* button = getComponent<engine::Button>()) button->onClick.add(this, &OnOffToggle::Toggle);
}

void OnOffToggle::Toggle() {
    const bool wasOn = _isOn;
    _isOn = !_isOn;
    if (wasOn)
        ToggleOff();
    else
        ToggleOn();
}

void OnOffToggle::SetToggle(bool on) {
    if (on)
        ToggleOn();
    else
        ToggleOff();
}

void OnOffToggle::ToggleOn() { slide(true); }

void OnOffToggle::ToggleOff() { slide(false); }

void OnOffToggle::slide(bool on) {
    engine::Handle<engine::Image> background = _toggleBackground;
    const engine::Color colour = on ? _onBackgroundColor : _offBackgroundColor;
    auto paint = [background, colour] {
        if (engine::Image* image = background.get()) image->setColor(colour);
    };
    engine::GameObject* handleObject = _toggleHandle.get();
    engine::GameObject* targetObject = (on ? _onPos : _offPos).get();
    engine::Transform* handle = handleObject ? &handleObject->transform() : nullptr;
    engine::Transform* target = targetObject ? &targetObject->transform() : nullptr;
    engine::Tweens* tweens = engine::Tweens::current();
    if (handle && target && tweens) {
        tweens->complete(*handle);
        tweens->localMove(*handle, target->localPosition(), kSlideSeconds).onComplete(paint);
    } else {
        if (handle && target) handle->setLocalPosition(target->localPosition());
        paint();
    }
    _isOn = on;
    onToggle.invoke(on);
}

}  // namespace game
