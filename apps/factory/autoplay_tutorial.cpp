#include "autoplay_tutorial.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/tutorial/click_tutorial.h"

bool AutoplayTutorial::act(AutoplayFinger& finger) {
    // The level's one overlay says at once whether it is open; only an open one is looked for
    // among what the canvases show, which walks up from every shown object.
    const game::ClickTutorial* only = game::ClickTutorial::Ins();
    if (!only || !only->isOpen) return false;
    game::ClickTutorial* overlay = finger.findAbove<game::ClickTutorial>();
    if (!overlay || !overlay->isOpen) return false;
    engine::Vec2 min, max;
    if (!overlay->isHandShown() || !overlay->spotlightOnScreen(min, max)) return true;
    const engine::Vec2 centre = (min + max) * 0.5f;
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* hit = events ? events->raycast(centre) : nullptr;
    if (engine::Button* button = hit ? hit->getComponentInParent<engine::Button>() : nullptr)
        finger.tap(*button, "tutorial");
    else
        finger.tapAt(centre, "tutorial spotlight");
    return true;
}
