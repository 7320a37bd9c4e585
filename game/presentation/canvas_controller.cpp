/*
 * Opens and closes a panel by switching its canvas and fading its canvas group. Opening shows the
 * canvas before the fade, closing hides it after the fade, and a missing tween runner or group
 * makes the change immediate. A single delayed check after the first enable hides the canvas of a
 * panel that has not been opened by then.
 */
#include "game/presentation/canvas_controller.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/presentation/interstitial_pause.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.1f;

void switchCanvas(const engine::Handle<engine::Canvas>& canvas, bool on) {
    if (engine::Canvas* c = canvas.get()) c->setEnabled(on);
}

}  // namespace

void CanvasController::onCreate() {
    _canvas = getComponent<engine::Canvas>();
    _canvasGroup = getComponent<engine::CanvasGroup>();
    if (!_canvasGroup)
        engine::log::error("A panel without a canvas group opens and closes without fading", name());
}

void CanvasController::onEnable() {
    // Routines start once the component is enabled, which follows its creation at once.
    if (_hideScheduled) return;
    // Set once and not cleared, so enabling the panel again does not start a second check.
    _hideScheduled = true;
    startRoutine(hideWhileClosed());
}

engine::Routine CanvasController::hideWhileClosed() {
    co_await engine::seconds(1);
    // The panel may have been opened during the second of waiting, and then its canvas must stay
    // on.
    if (!isOpen) switchCanvas(_canvas, false);
}

void CanvasController::Open() {
    if (isOpen) return;
    switchCanvas(_canvas, true);
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        engine::Tweens* tweens = engine::Tweens::current();
        // A closing fade still running would pull the opacity back to 0 and switch the canvas off
        // under the reopened panel.
        if (tweens) tweens->kill(*group);
        group->blocksRaycasts = true;
        group->interactable = true;
        if (tweens)
            tweens->to(*group, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, 1.f,
                       kFadeSeconds);
        else
            group->setAlpha(1);
    }
    _holdsInter = InterstitialPause::PauseInter();
    // The flag changes before the event, so a listener that calls Close finds the panel open.
    isOpen = true;
    onOpen.invoke();
}

void CanvasController::Close() {
    if (!isOpen) return;
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        engine::Tweens* tweens = engine::Tweens::current();
        if (tweens) tweens->kill(*group);
        group->blocksRaycasts = false;
        group->interactable = false;
        if (tweens) {
            // The canvas stays on until the fade ends. The callback holds a handle to it, so a
            // canvas destroyed meanwhile is skipped.
            tweens->to(*group, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, 0.f, kFadeSeconds)
                .onComplete([canvas = _canvas] { switchCanvas(canvas, false); });
        } else {
            group->setAlpha(0);
            switchCanvas(_canvas, false);
        }
    } else {
        switchCanvas(_canvas, false);
    }
    // Only a pause this panel took is given back, so the ad manager's count never goes below 0.
    if (_holdsInter) InterstitialPause::ResumeInter();
    _holdsInter = false;
    isOpen = false;
    onClose.invoke();
}

}  // namespace game
