/*
 * Builds the start scene in memory, with one object each for the save migration, the game starter
 * and the fader. The fader's object carries its own canvas, canvas group and animator, and a cover
 * image stretched over it as a child. startSceneEntry wraps the builder in the form a scene list
 * takes.
 */
#include "game/startup/start_scene.h"

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "game/startup/game_starter.h"
#include "game/startup/save_update_controller.h"
#include "game/startup/scene_transitioner.h"

namespace game {
namespace {

std::shared_ptr<const engine::AnimatorController> faderController() {
    engine::registerUiAnimatedProperties();
    return engine::loadAnimatorControllerFile("animations/fader.controller.json");
}

}  // namespace

void buildStartScene(engine::World&, engine::Scene& scene) {
    scene.createObject("SaveUpdateController").addComponent<SaveUpdateController>();
    scene.createObject("GameStarter").addComponent<GameStarter>();

    engine::GameObject& fader = scene.createObject("SceneTransitioner");
    auto& canvas = fader.addComponent<engine::Canvas>();
    canvas.sortOrder = 1000;  // above every panel
    fader.addComponent<engine::CanvasGroup>();
    engine::RectTransform& cover = engine::RectTransform::create(fader, "Cover");
    cover.stretchToParent();
    auto& image = cover.gameObject().addComponent<engine::Image>();
    image.setColor({0.98f, 0.84f, 0.90f, 1.f});
    auto& animator = fader.addComponent<engine::Animator>();
    animator.setController(faderController());
    // Added last, when the canvas group and the animator it takes from its own object are already
    // there.
    fader.addComponent<SceneTransitioner>();
}

engine::SceneEntry startSceneEntry() {
    // The scene argument is ignored, as the build needs no data from the caller.
    return {"Start", nullptr, [](engine::World& world, engine::Scene& scene, const std::any&) {
                buildStartScene(world, scene);
            }};
}

}  // namespace game
