/*
 * Covers a scene change with an animated fade. TransitionTo stores two callbacks and triggers the
 * fade-in; animation events then call ANM_FadeInEnd, which runs the first callback and triggers
 * the fade-out, and ANM_FadeOutEnd, which runs the second. The canvas group's blocksRaycasts flag
 * both stops input and marks a transition as running.
 */
#include "game/startup/scene_transitioner.h"

#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {
}

SceneTransitioner* SceneTransitioner::Ins() {
    return engine::sceneInstance<SceneTransitioner>();
}

void SceneTransitioner::onCreate() {
    // The fader is kept across loads, so a scene that brings its own copy would make two; the
    // newcomer goes.
    if (SceneTransitioner* other = Ins(); other && other != this) {
        world().destroy(gameObject());
        return;
    }
    _anim = gameObject().getComponent<engine::Animator>();
    _canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    world().keepAcrossLoads(gameObject());
    if (auto* group = _canvasGroup.get()) group->setAlpha(1);
}

void SceneTransitioner::TransitionTo(std::function<void()> onFadeInEnd, std::function<void()> onFadeOutEnd) {
    _onFadeInEnd = std::move(onFadeInEnd);
    _onFadeOutEnd = std::move(onFadeOutEnd);
    if (auto* group = _canvasGroup.get()) group->blocksRaycasts = true;
    if (auto* anim = _anim.get()) anim->setTrigger(_fadeInAnimHash);
}

void SceneTransitioner::ANM_FadeInEnd() {
    // Tweens stop without completing, before the callback can change the scene.
    if (auto* tweens = engine::Tweens::current()) tweens->killAll(engine::Complete::No);
    // The callback may start another transition; run the one stored now.
    if (auto callback = _onFadeInEnd) callback();
    if (auto* anim = _anim.get()) anim->setTrigger(_fadeOutAnimHash);
}

void SceneTransitioner::ANM_FadeOutEnd() {
    // Cleared before the callback, so a transition started there sets the flag again and keeps it.
    if (auto* group = _canvasGroup.get()) group->blocksRaycasts = false;
    if (auto callback = _onFadeOutEnd) callback();
}

bool SceneTransitioner::isTransitioning() const {
    const auto* group = _canvasGroup.get();
    return group && group->blocksRaycasts;
}

bool SceneTransitioner::onAnimationEvent(std::string_view name, std::string_view argument) {
    // The keys must match the event names in the animation clips.
    static const engine::AnimationEventTable<SceneTransitioner> table{
        {"ANM_FadeInEnd", &SceneTransitioner::ANM_FadeInEnd},
        {"ANM_FadeOutEnd", &SceneTransitioner::ANM_FadeOutEnd}};
    return table.call(*this, name, argument);
}

}  // namespace game
