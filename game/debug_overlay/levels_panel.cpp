/*
 * Builds the level list by cloning a template button for each listed scene, and handles the clicks
 * by switching scenes. The list is made once, on creation, from the scene manager's build list.
 */
#include "game/debug_overlay/levels_panel.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/debug_overlay/test_panel.h"

namespace game {

namespace {
engine::Handle<LevelsPanel> gLevelsPanel;
}  // namespace

LevelsPanel* LevelsPanel::Ins() {
    // A handle can still reach an object that is already being destroyed, so that case also leads
    // to a new search.
    if (LevelsPanel* live = gLevelsPanel.get(); live && !live->isDestroying()) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    LevelsPanel* found = world->findFirstObjectOfType<LevelsPanel>(engine::IncludeInactive::Yes);
    gLevelsPanel = found;
    return found;
}

void LevelsPanel::LoadScene(int buildIndex) {
    // Tweens are stopped before the load is asked for, so none carries on into the next scene.
    if (engine::Tweens* tweens = engine::Tweens::current()) tweens->killAll(engine::Complete::No);
    if (engine::SceneManager* scenes = engine::SceneManager::current()) scenes->loadScene(buildIndex);
    if (TestPanel* overlay = TestPanel::Ins()) overlay->BTN_CloseTestPanel();
}

void LevelsPanel::onCreate() {
    engine::SceneManager* scenes = engine::SceneManager::current();
    engine::Button* templ = levelButtonPref.get();
    if (!scenes || !templ) return;
    // Switched off before copying, so each copy can be named and wired before it is shown.
    templ->gameObject().setActive(false);
    engine::GameObject* parent = levelButtonParent ? &levelButtonParent->gameObject() : templ->gameObject().parent();
    // With five scenes in the build list, buttons are made for indices 2, 3 and 4.
    for (int index = kFirstLevelIndex; index < scenes->buildCount(); ++index) {
        engine::GameObject& copy = world().instantiate(templ->gameObject(), parent);
        const std::string& label = scenes->entry(index)->name;
        copy.setName(label);
        if (auto* text = copy.getComponentInChildren<engine::Text>(engine::IncludeInactive::Yes)) text->setText(label);
        // `index` is captured by value because the loop variable is gone by the time of a click.
        copy.getComponent<engine::Button>()->onClick.add(this, [index] { LoadScene(index); });
        copy.setActive(true);
    }
}

}  // namespace game
