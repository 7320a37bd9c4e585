/*
 * Wraps one text component behind a handle, so setters do nothing when the text is missing.
 * Opacity is tweened and reset through the same pair of alpha helpers.
 */
#include "game/presentation/floating_text_base.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace game {
namespace {

float textAlpha(engine::Text& text) {
    return text.color().a;
}
void setTextAlpha(engine::Text& text, float alpha) {
    // The whole colour is read and written back so that red, green and blue survive a change of
    // opacity.
    engine::Color c = text.color();
    c.a = alpha;
    text.setColor(c);
}

}  // namespace

void FloatingTextBase::onCreate() {
    // A text linked in data wins; the search includes inactive children.
    if (!_text) _text = gameObject().getComponentInChildren<engine::Text>(engine::IncludeInactive::Yes);
}

void FloatingTextBase::SetText(std::string text) {
    if (engine::Text* t = _text.get()) t->setText(std::move(text));
}

void FloatingTextBase::SetColor(engine::Color color) {
    if (engine::Text* t = _text.get()) t->setColor(color);
}

engine::TweenHandle FloatingTextBase::Fade(float endValue, float duration) {
    engine::Text* t = _text.get();
    engine::Tweens* tweens = engine::Tweens::current();
    // The empty handle lets a caller test whether there is a fade to sequence.
    if (!t || !tweens) return {};
    return tweens->to(*t, &textAlpha, &setTextAlpha, endValue, duration);
}

void FloatingTextBase::ResetText() {
    if (engine::Text* t = _text.get()) setTextAlpha(*t, 1);
}

void FloatingTextBase::SetFont(std::string font) {
    if (engine::Text* text = _text.get()) text->font = std::move(font);
}

}  // namespace game
