/*
 * Prepares a pooled icon and flies it to its goal. The icon starts at scale 0, then two tweens run
 * side by side, one along the path and one for the scale. The end of the path drives the clean-up:
 * it reports the arrival, stops the scale tween and returns the icon.
 */
#include "game/presentation/icon_flight.h"

#include "engine/object/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/run_random.h"
#include "game/pools/pool_instantiate.h"

namespace game {

engine::Vec3 sideDirection(engine::Vec3 start, engine::Vec3 end) {
    engine::Vec3 d = end - start;
    // A move of (3, 4, 0) turns into (-4, 3, 0), of length 5, and gives (-0.8, 0.6, 0). z is
    // carried over and counts in the length.
    engine::Vec3 turned(-d.y, d.x, d.z);
    float length = glm::length(turned);
    return length > 1e-5f ? turned / length : engine::Vec3(0);
}


engine::GameObject& spawnFlyingIcon(const engine::GameObject& prf, engine::Vec3 pos,
                                    engine::GameObject* parent, const std::string& sprite) {
    engine::GameObject& icon = PoolInstantiate(prf, pos, engine::Quat(1, 0, 0, 0), parent);
    engine::Image* image = icon.getComponent<engine::Image>();
    if (!image) image = icon.getComponentInChildren<engine::Image>(engine::IncludeInactive::Yes);
    if (image) image->sprite = sprite;
    icon.transform().setLocalScale(engine::Vec3(0));
    return icon;
}

void flyIcon(engine::GameObject& icon, const std::shared_ptr<const IconFlight>& flight,
             engine::Vec3 curveCentre) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        // Without a runner the icon counts as arrived at once, so the caller still gets its call.
        if (flight->onComplete) flight->onComplete();
        PoolDestroy(icon);
        return;
    }
    // A strength of 40 gives a w from 40 to 80. With curveCentre midway, the curve itself bows
    // three quarters of w, so 60 for 80.
    float w = flight->curveStrength + RandomRange(0, flight->curveStrength);
    engine::Vec3 control = curveCentre + flight->side * w;
    const engine::Vec3 points[] = {control, control, flight->endPos};
    engine::Transform& t = icon.transform();
    tweens->path(t, points, flight->moveDur, engine::PathType::CubicBezier, 10)
        .setEase(engine::Ease::Linear)
        .onComplete([handle = engine::Handle<engine::GameObject>(icon), flight] {
            // The callback may destroy the icon, so the handle is read only after it.
            if (flight->onComplete) flight->onComplete();
            engine::GameObject* arrived = handle.get();
            if (!arrived || arrived->isDestroying()) return;
            // Stops the scale tween by its id, so it cannot go on scaling an icon that is back in
            // the pool.
            if (engine::Tweens* runner = engine::Tweens::current()) runner->kill(engine::TweenId(*arrived));
            PoolDestroy(*arrived);
        });
    // For a moveDur of 0.6 and a target of 1, the scale grows to 2 in 0.3 and is back at 1 by 0.6.
    float half = flight->moveDur * 0.5f;
    tweens->sequence()
        .append(tweens->scale(t, 2 * flight->targetScale, half))
        .append(tweens->scale(t, flight->targetScale, half))
        .setId(engine::TweenId(icon));
}

}  // namespace game
