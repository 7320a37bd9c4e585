#pragma once
// Places the active children of an object one after another, top to bottom or left to right,
// with padding around them and spacing between them. Children's sizes come from their preferred
// sizes when the group controls them (texts, images with a sprite size, nested groups), from
// their own rectangles otherwise; force-expand shares the space left over among them.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/render/draw_list_2d.h"

namespace engine {

class RectTransform;

struct Padding {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Padding>& fields);
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    // The fields every layout group has in data; each kind's bindFields is just these.
    template <class T>
    static void bindFields(FieldBinder<T>& fields) {
        fields.field("padding", &LayoutGroup::padding)
            .field("spacing", &LayoutGroup::spacing)
            .field("childAlignment", &LayoutGroup::childAlignment)
            .field("controlChildWidth", &LayoutGroup::controlChildWidth)
            .field("controlChildHeight", &LayoutGroup::controlChildHeight)
            .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
            .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
    }
    Padding padding;
    float spacing = 0;
    TextAlign childAlignment = TextAlign::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Padding plus the children's sizes along the axis and the spacing; the largest child across.
    Vec2 preferredSize() const;
    // Sets the children's anchors, positions and (when controlled) sizes inside `own`, the
    // group's rectangle.
    void arrange(const RectTransform& own) const;

    void onEnable() override;
    void onDisable() override;

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
