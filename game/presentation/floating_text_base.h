#pragma once
// The base of floating text templates: a text that a FloatingTextManager sets, fades and
// hands out again. The text component is set in data or, when not, found on the object or
// below it on creation.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/tween/tween_handle.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

class FloatingTextBase : public engine::Component {
public:
    static constexpr std::string_view TypeName = "FloatingTextBase";

    virtual void SetText(std::string text);
    virtual void SetColor(engine::Color color);
    // The font file of the text (an asset path); empty for the default font.
    void SetFont(std::string font);
    // Tweens the text's opacity to `endValue`; the tween is returned for sequencing.
    virtual engine::TweenHandle Fade(float endValue, float duration);
    // Back to full opacity before the text is reused.
    virtual void ResetText();

    void onCreate() override;

protected:
    engine::Handle<engine::Text> _text;
};

}  // namespace game
