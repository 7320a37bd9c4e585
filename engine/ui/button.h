#pragma once
// A pressable button: a press and release over it, while it is interactable, raises onClick.

#include "engine/event/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void onPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
