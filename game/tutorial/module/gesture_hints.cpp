/*
 * Fades hint pictures in and out and drives a cursor picture. Requests reach the panel either
 * through TutorialManager or straight from a TutorialTrigger, and the panel passes them to its
 * items, which tween the alpha of their canvas group. Manager, panel and items are looked up
 * lazily, so a request that arrives before their first frame still works.
 */
#include "game/tutorial/module/gesture_hints.h"

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <string_view>

namespace game::TutorialModule {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kOnClick = "On Click";

// Kept as a handle, so that once the manager is gone Ins() searches the current world again.
engine::Handle<TutorialManager> gTutorialManager;
}  // namespace

// --- TutorialItem -----------------------------------------------------------------------

void TutorialItem::onFirstFrame() {
    if (!_compCanvasGroup) _compCanvasGroup = getComponent<engine::CanvasGroup>();
}

void TutorialItem::Open() { fade(1); }

void TutorialItem::Close() { fade(0); }

// Looks the canvas group up here too, because Open or Close may come before onFirstFrame. Without
// a group nothing happens; without a tween system the alpha jumps straight to its target.
void TutorialItem::fade(float alpha) {
    if (!_compCanvasGroup) _compCanvasGroup = getComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = _compCanvasGroup.get();
    if (!group) return;
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        group->setAlpha(alpha);
        return;
    }
    // Stops the fade still running under this transform's id. Opening a hint first closes all of
    // them, so the chosen item gets a fade to 0 and then at once one to 1; without the kill the
    // two would fight over the alpha.
    tweens->kill(transform());
    tweens->to(*group, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, alpha, kFadeSeconds)
        .setId(transform());
}

// --- TutorialPanel ----------------------------------------------------------------------

void TutorialPanel::onFirstFrame() { collectItems(); }

// Runs once, from the first frame or the first request, whichever comes first. Items added below
// the panel later are not picked up.
void TutorialPanel::collectItems() {
    if (_collected) return;
    _collected = true;
    for (TutorialItem* item : gameObject().getComponentsInChildren<TutorialItem>(engine::IncludeInactive::Yes))
        _tutorialItemAr.emplace_back(item);
}

void TutorialPanel::CloseAllTutorial() {
    collectItems();
    for (const engine::Handle<TutorialItem>& item : _tutorialItemAr)
        if (TutorialItem* live = item.get()) live->Close();
}

void TutorialPanel::OpenTutorial(TutorialType type) {
    CloseAllTutorial();
    // The first live item of the type wins; further items of the same type stay closed.
    for (const engine::Handle<TutorialItem>& item : _tutorialItemAr)
        if (TutorialItem* live = item.get(); live && live->tutorialType == type) {
            live->Open();
            return;
        }
}

// --- TutorialManager --------------------------------------------------------------------

TutorialManager* TutorialManager::Ins() {
    if (TutorialManager* live = gTutorialManager.get()) return live;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    gTutorialManager = world->findFirstObjectOfType<TutorialManager>();
    return gTutorialManager.get();
}

void TutorialManager::onFirstFrame() { panel(); }

// Searches again whenever the handle is empty, inactive panels included, so callers must still
// expect null.
TutorialPanel* TutorialManager::panel() {
    if (!_tutorialPanel) _tutorialPanel = world().findFirstObjectOfType<TutorialPanel>(engine::IncludeInactive::Yes);
    return _tutorialPanel.get();
}

void TutorialManager::OpenTutorial(TutorialType tutorialType, bool closeAll) {
    TutorialPanel* hints = panel();
    if (!hints) return;
    if (closeAll) hints->CloseAllTutorial();
    hints->OpenTutorial(tutorialType);
}

void TutorialManager::CloseTutorial() {
    if (TutorialPanel* hints = panel()) hints->CloseAllTutorial();
}

// --- TutorialTrigger --------------------------------------------------------------------

void TutorialTrigger::onTriggerEnter(engine::Collider& other) {
    // Other colliders are ignored here and on exit, so they neither open a hint nor close the
    // player's.
    if (other.gameObject().tag() != kPlayerTag) return;
    if (TutorialPanel* hints = compTutorialPanel.get()) hints->OpenTutorial(tutorialType);
}

void TutorialTrigger::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    if (TutorialPanel* hints = compTutorialPanel.get()) hints->CloseAllTutorial();
}

// --- TutorialCursor ---------------------------------------------------------------------

void TutorialCursor::onCreate() {
    _rTransform = getComponent<engine::RectTransform>();
    _anim = getComponent<engine::Animator>();
}

void TutorialCursor::onUpdate() {
    const engine::Input* input = engine::Input::current();
    if (!input) return;
    if (engine::RectTransform* rect = _rTransform.get()) rect->setScreenPosition(input->pointerPosition());
    engine::Animator* anim = _anim.get();
    if (!anim) return;
    // The flag changes only on the press and release frames and holds its value in between.
    // Release is handled second, so a press and release within one frame leave it false.
    if (input->pointerDown()) anim->setBool(kOnClick, true);
    if (input->pointerUp()) anim->setBool(kOnClick, false);
}

}  // namespace game::TutorialModule
