#pragma once
// Gives every registered button one tap vibration (`UI`) per click. The buttons under the
// manager are registered on creation; buttons made later (sale buttons, manager assign
// buttons, room upgrade rows) register through OnButtonAdded, which never adds the tap twice.

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/button.h"

#include <vector>

namespace game {

class ButtonsHapticManagerr : public engine::Component {
public:
    // The stored instance, else any one in the loaded scenes; null when there is none.
    static ButtonsHapticManagerr* Ins();
    // Registers `button` with the scene's manager, when there is one.
    static void Register(engine::Button& button);

    std::vector<engine::Handle<engine::Button>> buttons;

    void PlayHaptic();
    void OnButtonAdded(engine::Button& newButton);
    // Fills `buttons` with every button among the children, inactive ones included.
    void SetHaptics();

    void onCreate() override;
};

}  // namespace game
