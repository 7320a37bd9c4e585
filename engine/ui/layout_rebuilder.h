#pragma once
// Runs layout groups and content size fitters. The canvas lays its tree out on every refresh;
// forceRebuild does it at once for one subtree, for code that reads sizes right after a change.

#include "engine/math/math.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Lays out `rect` and everything below it, top-down, and writes their positions.
    static void forceRebuild(RectTransform& rect);

    // Applies the object's own fitter and layout group; its rectangle placement must be current.
    static void layoutNode(RectTransform& rect);
    // The preferred size of an object's content: its enabled layout group, else its graphic.
    static Vec2 preferredSize(const RectTransform& rect);
    // The size a layout works with for a child: preferred where it controls the size or the
    // child fits itself to its content, the child's own rectangle elsewhere.
    static Vec2 layoutSize(const RectTransform& child, bool controlWidth, bool controlHeight);
};

}  // namespace engine
