/*
 * Lays out a UI subtree from the top down, and answers the size questions that fitters and groups
 * ask on the way. At each node the fitter settles the object's size, the group arranges the
 * children inside it, and then the children are visited. Size queries run the other way: a group's
 * preferred size asks for its children's layout sizes, which can lead into further groups.
 */
#include "engine/ui/layout_rebuilder.h"

#include "engine/object/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// An inactive object ends the walk for its whole branch, and so does a child without a
// RectTransform.
void rebuild(RectTransform& rect, bool top) {
    GameObject& object = rect.gameObject();
    if (!object.activeInHierarchy()) return;
    if (!top) {
        // The parent may just have been resized, which moves a child anchored to it. The starting
        // node is not placed again from its parent.
        if (RectTransform* parent = rect.parentRect()) rect.applyPlacement(parent->rect());
    }
    LayoutRebuilder::layoutNode(rect);
    for (size_t i = 0; i < object.childCount(); ++i)
        if (auto* child = object.child(i).getComponent<RectTransform>()) rebuild(*child, false);
}
}  // namespace

void LayoutRebuilder::forceRebuild(RectTransform& rect) {
    rebuild(rect, true);
}

void LayoutRebuilder::layoutNode(RectTransform& rect) {
    // The fitter goes first because arrange reads the rectangle's size; in the other order
    // children would be placed in the old size.
    if (const ContentSizeFitter* fitter = rect.parts().fitter.get()) {
        using Fit = ContentSizeFitter::Fit;
        if (fitter->horizontalFit == Fit::PreferredSize || fitter->verticalFit == Fit::PreferredSize) {
            Vec2 preferred = preferredSize(rect);
            Vec2 size = rect.size();
            // An axis that is not fitted keeps its current size.
            Vec2 want{fitter->horizontalFit == Fit::PreferredSize ? preferred.x : size.x,
                      fitter->verticalFit == Fit::PreferredSize ? preferred.y : size.y};
            if (want != size) rect.setSize(want);
        }
    }
    if (const LayoutGroup* group = rect.parts().layout.get()) group->arrange(rect);
}

Vec2 LayoutRebuilder::preferredSize(const RectTransform& rect) {
    // A group outranks a graphic on the same object, so a background image does not decide the
    // size of a panel that has a layout.
    if (const LayoutGroup* group = rect.parts().layout.get()) return group->preferredSize();
    if (const Graphic* graphic = rect.parts().graphic.get()) return graphic->preferredSize();
    return {0, 0};
}

Vec2 LayoutRebuilder::layoutSize(const RectTransform& child, bool controlWidth, bool controlHeight) {
    using Fit = ContentSizeFitter::Fit;
    const ContentSizeFitter* fitter = child.parts().fitter.get();
    bool preferredWidth = controlWidth || (fitter && fitter->horizontalFit == Fit::PreferredSize);
    bool preferredHeight = controlHeight || (fitter && fitter->verticalFit == Fit::PreferredSize);
    // Each source is read only if an axis needs it, since size() depends on the parent's rectangle
    // and a preferred size may walk nested groups. With only the width controlled and no fitter,
    // the result is the preferred width and the child's own height.
    Vec2 own = preferredWidth && preferredHeight ? Vec2(0, 0) : child.size();
    Vec2 preferred = preferredWidth || preferredHeight ? preferredSize(child) : Vec2(0, 0);
    return {preferredWidth ? preferred.x : own.x, preferredHeight ? preferred.y : own.y};
}

}  // namespace engine
