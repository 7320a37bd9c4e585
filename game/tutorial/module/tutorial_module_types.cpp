/*
 * Registers each component of the module under a data name, together with the fields that scene
 * data may set. Fields left out are run-time state that the components fill in themselves.
 */
#include "game/tutorial/module/tutorial_module_types.h"

#include "engine/component_registry/component_registry.h"
#include "engine/component_registry/handle_codec.h"
#include "game/tutorial/module/click_tutorial_chain.h"
#include "game/tutorial/module/gesture_hints.h"
#include "game/tutorial/module/module_demo_drivers.h"

namespace game::TutorialModule {

// The module's names in data carry its namespace, so they never meet the stage tutorial's.
void registerTutorialModuleTypes() {
    // This is the ClickTutorial of the TutorialModule namespace, not the overlay class of the same
    // name in game.
    engine::registerComponent<ClickTutorial>("TutorialModule.ClickTutorial")
        .field("_tutorialIndex", &ClickTutorial::_tutorialIndex)
        .field("_clickAmount", &ClickTutorial::_clickAmount);
    // Only the hand comes from data; onCreate collects the targets, and the index starts at 0.
    engine::registerComponent<ClickTutorialsManager>("TutorialModule.ClickTutorialsManager")
        .field("_hand", &ClickTutorialsManager::_hand);
    engine::registerComponent<TutorialManager>("TutorialModule.TutorialManager");
    // The panel has no fields because it gathers its items from its children.
    engine::registerComponent<TutorialPanel>("TutorialModule.TutorialPanel");
    engine::registerComponent<TutorialItem>("TutorialModule.TutorialItem")
        .field("tutorialType", &TutorialItem::tutorialType);
    // The trigger never searches for a panel, so without compTutorialPanel set it shows nothing.
    engine::registerComponent<TutorialTrigger>("TutorialModule.TutorialTrigger")
        .field("tutorialType", &TutorialTrigger::tutorialType)
        .field("compTutorialPanel", &TutorialTrigger::compTutorialPanel);
    engine::registerComponent<TutorialCursor>("TutorialModule.TutorialCursor");
    engine::registerComponent<HintButton>("TutorialModule.HintButton").field("tutorialType", &HintButton::tutorialType);
    engine::registerComponent<DemoWalker>("TutorialModule.DemoWalker")
        .field("from", &DemoWalker::from)
        .field("to", &DemoWalker::to)
        .field("speed", &DemoWalker::speed);
}

}  // namespace game::TutorialModule
