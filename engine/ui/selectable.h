#pragma once
// The base of controls the player presses (buttons, sliders): an interactable flag that canvas
// groups above can veto, and a colour tint on a target graphic for the normal, pressed and
// disabled states.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // The fields every control has in data; each kind's bindFields starts with them.
    template <class T>
    static void bindSelectableFields(FieldBinder<T>& fields) {
        fields.property("interactable", &Selectable::interactable, &Selectable::setInteractable)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }
    Handle<Graphic> targetGraphic;  // the object's own graphic unless set
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable) {
        if (interactable != _interactable) UiChanges::note(*this);
        _interactable = interactable;
    }
    // Its own flag and every canvas group above it allow interaction.
    bool isInteractable() const;
    bool isPressed() const { return _pressed; }

    // Sets the target graphic's tint for the current state; the canvas calls it each refresh
    // with what the canvas groups above allow.
    void refreshTint(bool groupsAllow);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
