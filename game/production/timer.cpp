/*
 * Drives two independent tweens: one on the fill image's amount and one on the canvas group's
 * alpha. A timed start fades the badge in and runs the fill; the fill's completion goes to
 * onFilled, which fades the badge out, and the end of that fade runs the caller's callback. The
 * callback waits in _onEnd during both stages.
 */
#include "game/production/timer.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"

#include <utility>

namespace game {

void Timer::onCreate() {
    _canvasGroup = getComponent<engine::CanvasGroup>();
}

void Timer::StartTimer(float dur, std::function<void()> onEnd) {
    fade(1);
    engine::Image* fill = _fillImage.get();
    engine::Tweens* tweens = engine::Tweens::current();
    _onEnd = std::move(onEnd);
    if (!fill || !tweens) return;
    // The earlier fill tween goes before the reset to 0, so that two tweens never write the same
    // fill amount.
    tweens->kill(*fill);
    fill->setFillAmount(0);
    // The completion holds a handle instead of a raw pointer: if the timer is gone when the fill
    // ends, nothing is called.
    tweens->to(*fill, &engine::Image::fillAmount, &engine::Image::setFillAmount, 1.f, dur)
        .setEase(engine::Ease::Linear)
        .onComplete([self = engine::Handle<Timer>(this)] {
            if (Timer* timer = self.get()) timer->onFilled();
        });
}

void Timer::StartTimer() {
    fade(1);
}

void Timer::StopTimer() {
    fade(0);
}

void Timer::UpdateTimer(float rate) {
    engine::Image* fill = _fillImage.get();
    if (!fill) return;
    if (engine::Tweens* tweens = engine::Tweens::current()) tweens->kill(*fill);
    fill->setFillAmount(rate);
}

void Timer::onFilled() {
    // Emptying _onEnd here lets fade store the callback there again for its own completion.
    fade(0, std::exchange(_onEnd, nullptr));
}

void Timer::fade(float alpha, std::function<void()> onEnd) {
    engine::CanvasGroup* group = _canvasGroup.get();
    engine::Tweens* tweens = engine::Tweens::current();
    // With no group or no tweens there is nothing to wait for, so the alpha jumps to its target
    // and the callback runs before fade returns.
    if (!group || !tweens) {
        if (group) group->setAlpha(alpha);
        if (onEnd) onEnd();
        return;
    }
    tweens->kill(*group);
    engine::TweenHandle tween =
        tweens->to(*group, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, alpha, kFadeSeconds);
    if (onEnd) {
        // The callback may be larger than a tween callback holds, so the timer keeps it.
        _onEnd = std::move(onEnd);
        tween.onComplete([self = engine::Handle<Timer>(this)] {
            // The member is emptied before the call, so a callback that starts this timer again
            // can store a new one.
            if (Timer* timer = self.get())
                if (auto end = std::exchange(timer->_onEnd, nullptr)) end();
        });
    }
}

void Timer::afterUpdate() {
    if (engine::Camera* camera = engine::Camera::main())
        transform().setRotation(camera->transform().rotation());
}

void Timer::bindFields(engine::FieldBinder<Timer>& fields) {
    fields.field("_fillImage", &Timer::_fillImage);
}

}  // namespace game
