#pragma once
// Notes the changes that can alter what a canvas lays out, draws or hit-tests: parts switching
// on or off, rectangles, texts, group fades and visibility. The UI's setters note a change only
// when a value really changes, naming the object it happened on; the canvas at the top of that
// object's UI tree lays that object's part of the tree out again at its next refresh, and the
// other canvases do nothing.
// An object in no canvas needs nothing: it joins one only by moving under it, which the canvas
// sees in its tree. Transform moves are not noted here: the canvas compares what it placed.

#include <cstdint>

namespace engine {

class Component;
class GameObject;

struct UiChanges {
    // A part of `where` switched on or off, or its object moved among its siblings.
    static void note(const GameObject& where);
    // A value of `changed` changed; nothing while it is not enabled in an active object (a clone
    // being filled in, a hidden label): it is shown only once it is, which notes the change.
    static void note(const Component& changed);
    // A canvas group's alpha changed: its tree's groups are combined again, without a layout.
    static void noteFade(const Component& group);
    // Changes noted so far, in every canvas.
    static uint64_t count() { return _count; }

private:
    static inline uint64_t _count = 0;
};

}  // namespace engine
