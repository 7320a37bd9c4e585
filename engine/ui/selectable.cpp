#include "engine/ui/selectable.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool Selectable::isInteractable() const {
    return _interactable && CanvasGroup::stateOf(gameObject()).interactable;
}

void Selectable::refreshTint(bool groupsAllow) {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
    Graphic* target = targetGraphic.get();
    if (!target) return;
    if (!_interactable || !groupsAllow)
        target->setTint(disabledColor);
    else
        target->setTint(_pressed ? pressedColor : normalColor);
}

void Selectable::onCreate() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

// A press changes only the tint, which the drawing reads as it is: no layout is due, unless the
// tint hides or shows the graphic (Graphic::setTint notes that).
void Selectable::onPointerDown(const PointerEvent&) {
    const bool groupsAllow = CanvasGroup::stateOf(gameObject()).interactable;
    _pressed = _interactable && groupsAllow;
    refreshTint(groupsAllow);
}

void Selectable::onPointerUp(const PointerEvent&) {
    _pressed = false;
    refreshTint(CanvasGroup::stateOf(gameObject()).interactable);
}

void Selectable::onEnable() {
    RectTransform::registerPart(&UiParts::selectable, static_cast<Selectable&>(*this), true);
}

void Selectable::onDisable() {
    _pressed = false;
    RectTransform::registerPart(&UiParts::selectable, static_cast<Selectable&>(*this), false);
}

}  // namespace engine
