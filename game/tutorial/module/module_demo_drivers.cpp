/*
 * Drives the demo scene: one component forwards button clicks to the tutorial manager, the other
 * moves its object along a line.
 */
#include "game/tutorial/module/module_demo_drivers.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "game/tutorial/module/gesture_hints.h"

#include <algorithm>

namespace game::TutorialModule {

void HintButton::onCreate() {
    if (engine::Button* button = getComponent<engine::Button>()) button->onClick.add(this, &HintButton::OpenHint);
}

void HintButton::OpenHint() {
    if (TutorialManager* manager = TutorialManager::Ins()) manager->OpenTutorial(tutorialType, true);
}

void DemoWalker::onUpdate() {
    const float length = glm::length(to - from);
    if (length <= 0) return;
    // The step is a fraction of the path: speed 2 over 4 units with a 0.5 s frame gives 0.25. The
    // check above avoids dividing by zero.
    const float step = speed * float(world().time().deltaTime) / length;
    _along = std::clamp(_along + (_back ? -step : step), 0.f, 1.f);
    if (_along >= 1) _back = true;
    if (_along <= 0) _back = false;
    transform().setPosition(from + (to - from) * _along);
}

}  // namespace game::TutorialModule
