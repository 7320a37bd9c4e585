/*
 * Drives the opacity of a canvas text through a cached group handle. Fade fills the handle and
 * tweens the group, and ResetText undoes the end state of a fade through the same handle, so the
 * text can be shown again.
 */
#include "game/presentation/floating_text_ui.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace game {

engine::TweenHandle FloatingTextUI::Fade(float endValue, float duration) {
    if (!_canvGroup) {
        engine::CanvasGroup* group = getComponent<engine::CanvasGroup>();
        _canvGroup = group ? group : &gameObject().addComponent<engine::CanvasGroup>();
    }
    engine::Tweens* tweens = engine::Tweens::current();
    // Without a tween runner the alpha stays as it is and the caller gets an empty handle.
    if (!tweens) return {};
    return tweens->to(*_canvGroup, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, endValue,
                      duration);
}

void FloatingTextUI::ResetText() {
    // The handle is null until the first fade, so a reset before that adds no group.
    if (engine::CanvasGroup* group = _canvGroup.get()) group->setAlpha(1);
    if (engine::Image* background = _background.get()) background->setEnabled(true);
}

FloatingTextUI& FloatingTextUI::SetBackgroundColor(engine::Color color) {
    // ResetText leaves this colour in place.
    if (engine::Image* background = _background.get()) background->setColor(color);
    return *this;
}

void FloatingTextUI::bindFields(engine::FieldBinder<FloatingTextUI>& fields) {
    fields.field("_text", &FloatingTextUI::_text)
        .field("_background", &FloatingTextUI::_background);
}

}  // namespace game
