/*
 * Turns the tutorial overlay's state into one tap per turn: it finds the spotlight's centre, asks
 * the event system what lies there, and taps that button or the bare point. Returning true keeps
 * the turn even when nothing was tapped.
 */
#include "autoplay_tutorial.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/tutorial/click_tutorial.h"

bool AutoplayTutorial::act(AutoplayFinger& finger) {
    game::ClickTutorial* overlay = finger.openPanel<game::ClickTutorial>();
    if (!overlay) return false;
    engine::Vec2 min, max;
    if (!overlay->isHandShown() || !overlay->spotlightOnScreen(min, max)) return true;
    const engine::Vec2 centre = (min + max) * 0.5f;
    engine::EventSystem* events = engine::EventSystem::current();
    // With no event system, or nothing hit, the tap falls back to the centre.
    engine::GameObject* hit = events ? events->raycast(centre) : nullptr;
    if (engine::Button* button = hit ? hit->getComponentInParent<engine::Button>() : nullptr)
        finger.tap(*button, "tutorial");
    else
        finger.tapAt(centre, "tutorial spotlight");
    return true;
}
