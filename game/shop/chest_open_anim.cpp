/*
 * Plays a fixed sequence of tweens on its own transform and reports the end through a separate
 * delayed call.
 */
#include "game/shop/chest_open_anim.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void ChestOpenAnim::Restart() {
    engine::Tweens* tweens = engine::Tweens::current();
    // The delayed call captures this number; after another Restart it no longer equals _run, so
    // the older call does nothing.
    unsigned run = ++_run;
    _playing = true;
    if (!tweens) {
        complete();
        return;
    }
    engine::Transform& t = transform();
    tweens->kill(t);
    t.setLocalScale(engine::Vec3(0.6f));
    tweens->scale(t, engine::Vec3(1), 0.4f).setEase(engine::Ease::OutBack);
    // The steps follow one another: scale from 0 to 0.4 s, shake until 0.9 s, punch until 1.2 s,
    // which is kSeconds. Change them together.
    tweens->shakeRotation(t, 0.5f, engine::Vec3(0, 0, 12), 12).setDelay(0.4f);
    tweens->punchScale(t, engine::Vec3(0.25f), 0.3f).setDelay(0.9f);
    engine::Handle<ChestOpenAnim> self(this);
    tweens->delayedCall(kSeconds, [self, run] {
        if (ChestOpenAnim* anim = self.get(); anim && anim->_run == run) anim->complete();
    });
}

void ChestOpenAnim::complete() {
    _playing = false;
    onComplete.invoke();
}

}  // namespace game
