/*
 * Turns pointer clicks into onClick events and leaves field binding to the shared selectable
 * helper.
 */
#include "engine/ui/button.h"
#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/component_registry/handle_codec.h"

namespace engine {

void Button::onPointerClick(const PointerEvent&) {
    // Both states are read per click, so disabling takes effect immediately.
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Button::bindFields(FieldBinder<Button>& fields) {
    bindSelectableFields(fields);
}

}  // namespace engine
