#pragma once
// A floating text on the canvas, with a background image. It fades by its canvas group (text
// and background together), found or added on the first fade.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/presentation/floating_text_base.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class FloatingTextUI : public FloatingTextBase {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FloatingTextUI>& fields);
    static constexpr std::string_view TypeName = "FloatingTextUI";

    engine::TweenHandle Fade(float endValue, float duration) override;
    // Full opacity and the background shown.
    void ResetText() override;
    FloatingTextUI& SetBackgroundColor(engine::Color color);

private:
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::CanvasGroup> _canvGroup;
};

}  // namespace game
