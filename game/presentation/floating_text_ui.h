#pragma once
// A floating text on the canvas, with a background image. It fades by its canvas group (text
// and background together), found or added on the first fade.

#include "engine/object/handle.h"
#include "game/presentation/floating_text_base.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class FloatingTextUI : public FloatingTextBase {
public:
    static constexpr std::string_view TypeName = "FloatingTextUI";

    engine::TweenHandle Fade(float endValue, float duration) override;
    // Full opacity and the background shown.
    void ResetText() override;
    FloatingTextUI& SetBackgroundColor(engine::Color color);

private:
    friend void registerPresentationTypes();
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::CanvasGroup> _canvGroup;
};

}  // namespace game
