#pragma once
// A pressable button: a press and release over it, while it is interactable, raises onClick.

#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Button>& fields);
    Event<> onClick;

    void onPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
