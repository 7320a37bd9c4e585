/*
 * Puts a RectTransform on the object as soon as a graphic is created, and registers the graphic in
 * that rectangle's parts between enable and disable.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::on(gameObject());
}

void Graphic::onCreate() {
    RectTransform::on(gameObject());
}

void Graphic::onEnable() {
    RectTransform::registerPart(&UiParts::graphic, *this, true);
}

void Graphic::onDisable() {
    RectTransform::registerPart(&UiParts::graphic, *this, false);
}

}  // namespace engine
