/*
 * Counts noted changes, even those outside a canvas, and passes them to the object's root canvas;
 * the component forms first drop changes on inactive or disabled parts.
 */
#include "engine/ui/ui_changes.h"

#include "engine/ui/canvas.h"

namespace engine {

void UiChanges::note(const GameObject& where) {
    ++_count;
    if (Canvas* canvas = Canvas::rootOf(where)) canvas->noteChange(where);
}

void UiChanges::note(const Component& changed) {
    if (changed.isActiveAndEnabled()) note(changed.gameObject());
}

void UiChanges::noteFade(const Component& group) {
    if (!group.isActiveAndEnabled()) return;
    ++_count;
    if (Canvas* canvas = Canvas::rootOf(group.gameObject())) canvas->noteFade();
}

}  // namespace engine
