/*
 * Flips a switch and animates the change. A click, SetToggle, ToggleOn and ToggleOff all end in
 * slide, which starts moving the handle to the mark of the new state, then sets _isOn and raises
 * onToggle. State and event do not wait for the animation: listeners are told at once, while the
 * background is painted when the handle arrives.
 */
#include "game/settings/on_off_toggle.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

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

// Slides and raises onToggle even if the switch is already in that state; SettingsMenu relies on
// this to apply its stored values.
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
    // Captures the image handle and the colour by value, not the toggle, because the tween may
    // call it after slide has returned. An image that is gone by then is skipped.
    auto paint = [background, colour] {
        if (engine::Image* image = background.get()) image->setColor(colour);
    };
    engine::GameObject* handleObject = _toggleHandle.get();
    engine::GameObject* targetObject = (on ? _onPos : _offPos).get();
    engine::Tweens* tweens = engine::Tweens::current();
    // With no handle or no mark there is nothing to slide, so only the colour changes.
    if (!handleObject || !targetObject) {
        paint();
    } else if (engine::RectTransform* handle = handleObject->getComponent<engine::RectTransform>()) {
        // On a canvas the marks are placed in canvas units, which layouts may not have turned
        // into local positions yet.
        engine::RectTransform* mark = targetObject->getComponent<engine::RectTransform>();
        const engine::Vec2 to = mark ? mark->anchoredPosition() : engine::Vec2(targetObject->transform().localPosition());
        if (tweens) {
            // A slide still running on the handle is completed first, so two quick clicks don't
            // leave two tweens pulling it in opposite directions.
            tweens->complete(*handle);
            tweens->to(*handle, &engine::RectTransform::anchoredPosition, &engine::RectTransform::setAnchoredPosition,
                       to, kSlideSeconds)
                .onComplete(paint);
        } else {
            // Without a tween system the handle jumps to its place and the colour changes at once.
            handle->setAnchoredPosition(to);
            paint();
        }
    } else if (tweens) {
        // A handle without a RectTransform is moved the same way, by its local position.
        tweens->complete(handleObject->transform());
        tweens->localMove(handleObject->transform(), targetObject->transform().localPosition(), kSlideSeconds)
            .onComplete(paint);
    } else {
        handleObject->transform().setLocalPosition(targetObject->transform().localPosition());
        paint();
    }
    // Stored before the event, so a listener that reads _isOn sees the new state.
    _isOn = on;
    onToggle.invoke(on);
}

}  // namespace game
