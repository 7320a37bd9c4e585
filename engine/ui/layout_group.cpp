/*
 * Measures a row or column of children and then places them, with one code path for both
 * directions: index 0 is x, 1 is y, and `axis` and `cross` select between them. Measuring and
 * placing take child sizes from the same LayoutRebuilder call, so a parent that reserves the
 * preferred size gets the size that arranging uses. Nested groups are measured recursively through
 * that call. Enabling registers the group with the object's RectTransform, where the rebuilder
 * finds it.
 */
#include "engine/ui/layout_group.h"

#include "engine/assets/field_list.h"
#include "engine/assets/asset_file_path.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Fractions of the free space before a child: horizontally from the left, vertically from the top.
Vec2 alignmentOf(TextAlign a) {
    // Relies on the enum running row by row, three to a row: value 5 gives column 2 and row 1, so
    // {1, 0.5}.
    int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

// Null for an inactive child or one without a RectTransform; such children take neither room nor
// spacing.
RectTransform* laidOutChild(const GameObject& parent, size_t i) {
    GameObject& child = parent.child(i);
    if (!child.activeSelf()) return nullptr;
    return child.getComponent<RectTransform>();
}
}  // namespace

Vec2 LayoutGroup::preferredSize() const {
    const GameObject& object = gameObject();
    int axis = _vertical ? 1 : 0, cross = 1 - axis;
    Vec2 sum{0, 0};
    int count = 0;
    for (size_t i = 0; i < object.childCount(); ++i) {
        RectTransform* child = laidOutChild(object, i);
        if (!child) continue;
        Vec2 s = LayoutRebuilder::layoutSize(*child, controlChildWidth, controlChildHeight);
        sum[axis] += s[axis];
        sum[cross] = std::max(sum[cross], s[cross]);
        ++count;
    }
    // Spacing lies only between children: heights 20 and 30 with spacing 5 and padding 4 above and
    // below come to 63.
    if (count > 1) sum[axis] += spacing * float(count - 1);
    return sum + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LayoutGroup::arrange(const RectTransform& own) const {
    // Reused between calls; arrange never runs inside another arrange.
    static std::vector<std::pair<RectTransform*, Vec2>> children;
    children.clear();
    const GameObject& object = gameObject();
    for (size_t i = 0; i < object.childCount(); ++i)
        if (RectTransform* child = laidOutChild(object, i))
            children.emplace_back(child,
                                  LayoutRebuilder::layoutSize(*child, controlChildWidth, controlChildHeight));
    // Also keeps the unsigned size() - 1 below from wrapping around.
    if (children.empty()) return;

    int axis = _vertical ? 1 : 0, cross = 1 - axis;
    Vec2 size = own.size();
    Vec2 start{padding.left, padding.top};  // from the top-left corner, y pointing down
    Vec2 avail = size - Vec2(padding.left + padding.right, padding.top + padding.bottom);
    bool control[2] = {controlChildWidth, controlChildHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    Vec2 align = alignmentOf(childAlignment);

    float total = spacing * float(children.size() - 1);
    for (auto& [child, s] : children) total += s[axis];
    // Never negative: children too long for the group keep their sizes and run past its end.
    float extra = std::max(0.f, avail[axis] - total);
    // With 300 available, children of 100 and 50 and spacing 10, extra is 140. Expanding adds 70
    // to each slot; otherwise centre alignment starts the cursor 70 in.
    float share = expand[axis] ? extra / float(children.size()) : 0.f;
    float cursor = start[axis] + (expand[axis] ? 0.f : extra * align[axis]);

    for (auto& [child, s] : children) {
        Vec2 childSize = s;
        Vec2 offset;
        float slot = s[axis] + share;
        // A controlled child fills its slot; an uncontrolled one keeps its size and is aligned
        // within the slot.
        if (control[axis]) childSize[axis] = slot;
        offset[axis] = cursor + (slot - childSize[axis]) * align[axis];
        // Across the axis, a controlled child that does not expand is still capped at the
        // available room.
        if (control[cross])
            childSize[cross] = expand[cross] ? avail[cross] : std::min(s[cross], avail[cross]);
        offset[cross] = start[cross] + (avail[cross] - childSize[cross]) * align[cross];
        cursor += slot + spacing;

        Vec2 pivot = child->pivot();
        // Converts a top-left offset with y down to the pivot's position with y up: offset {10,
        // 20}, size {100, 40} and a centred pivot give {60, -40}.
        Vec2 anchored{offset.x + pivot.x * childSize.x, -(offset.y + (1 - pivot.y) * childSize.y)};
        // Point anchors at the top-left corner: the size delta is the size.
        child->setPlacement({0, 1}, {0, 1}, anchored, childSize);
    }
}

void LayoutGroup::onEnable() {
    RectTransform::registerPart(&UiParts::layout, *this, true);
}

void LayoutGroup::onDisable() {
    RectTransform::registerPart(&UiParts::layout, *this, false);
}

void Padding::bindFields(engine::FieldBinder<Padding>& fields) {
    fields.field("left", &Padding::left)
        .field("right", &Padding::right)
        .field("top", &Padding::top)
        .field("bottom", &Padding::bottom);
}

}  // namespace engine
