/*
 * Holds what the stage kinds share: ending a run once, delaying a step and giving up on an absent
 * target.
 */
#include "game/tutorial/tutorial_stage.h"

#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/tutorial/click_tutorial.h"
#include "game/tutorial/tutorial_maneger.h"

namespace game {

void TutorialStage::TriggerNextStage() {
    if (!_isRunning) return;
    // Cleared before the manager is called, so a repeated or nested call stops at the guard.
    _isRunning = false;
    if (TutorialManeger* manager = TutorialManeger::Ins()) manager->TriggerNextStage();
}

void TutorialStage::afterRealSeconds(float seconds, engine::TweenCallback callback) {
    engine::Tweens* tweens = engine::Tweens::current();
    // Without a tween service the callback runs at once, before this method returns.
    if (!tweens) {
        callback();
        return;
    }
    tweens->delayedCall(seconds, std::move(callback), engine::TimeMode::Real).setTarget(*this);
}

void TutorialStage::endForMissing(std::string_view what) {
    engine::log::error(engine::formatText("Tutorial stage {0}: {1} not found; the stage is skipped", name(), what));
    if (ClickTutorial* overlay = ClickTutorial::Ins()) overlay->EndTutorial();
    // Virtual, so a stage kind's own closing steps run here too.
    TriggerNextStage();
}

}  // namespace game
