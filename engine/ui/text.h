#pragma once
// A text drawn inside the object's rectangle; its preferred size is the measured text.

#include "engine/assets/field_binder.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Text>& fields);
    // Labels let pointers through to the button or panel under them.
    Text() { raycastTarget = false; }

    float fontSize = 14;  // canvas units
    std::string font;     // asset path of a font file ("fonts/manager.ttf"); empty: the default font
    TextAlign align = TextAlign::MiddleCenter;

    const std::string& text() const { return _text; }
    // A new text may resize what fits around it.
    void setText(std::string text) {
        if (text == _text) return;
        _text = std::move(text);
        UiChanges::note(*this);
    }

    Vec2 preferredSize() const override { return measureText(_text, fontSize); }
    void draw(DrawList2D& list, const Vec2 corners[4], Color color, float pixelsPerUnit) const override;

private:
    std::string _text;
};

}  // namespace engine
