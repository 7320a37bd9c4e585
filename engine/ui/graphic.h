#pragma once
// The base of everything the canvas draws and hit-tests: a colour, a tint set by a selectable
// showing its state, and whether pointers stop at it.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/ui/ui_changes.h"

namespace engine {

struct DrawList2D;
class RectTransform;

class Graphic : public Component {
public:
    // The fields every graphic has in data; each kind's bindFields starts with them.
    template <class T>
    static void bindGraphicFields(FieldBinder<T>& fields) {
        fields.property("color", &Graphic::color, &Graphic::setColor).field("raycastTarget", &Graphic::raycastTarget);
    }
    bool raycastTarget = true;  // pointers stop here, even when it is fully transparent

    Color color() const { return _color; }
    // The drawing reads colours as they are; a refresh is due only when the graphic turns
    // fully transparent or visible again.
    void setColor(Color color) {
        if ((color.a > 0) != (_color.a > 0)) UiChanges::note(*this);
        _color = color;
    }
    Color tint() const { return _tint; }
    void setTint(Color tint) {
        if ((tint.a > 0) != (_tint.a > 0)) UiChanges::note(*this);
        _tint = tint;
    }

    RectTransform& rectTransform() const;
    // The size a layout gives this graphic when it controls the size; zero when it has none.
    virtual Vec2 preferredSize() const { return {0, 0}; }
    // Appends the drawing for the object's screen corners (counter-clockwise from the bottom left)
    // with the final colour; `pixelsPerUnit` converts canvas units to screen pixels.
    virtual void draw(DrawList2D& list, const Vec2 corners[4], Color color, float pixelsPerUnit) const = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    Color _color = Color::white();
    Color _tint = Color::white();
};

}  // namespace engine
