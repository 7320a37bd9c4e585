/*
 * Launches a burst of icons and hands each one to flyIcon for its trip to the end position.
 * SpawnIconsWithAnim picks the template, packs what the icons have in common into one IconFlight
 * and builds a tween sequence per icon: burst, wait, flight. With the presentation skipped,
 * flyUnseen runs timers and matching random draws in place of the icons. Without a template or a
 * tween runner, the completions run at once, inside the call.
 */
#include "game/presentation/canvas_particle_manager.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/object/single_instance.h"
#include "game/core/run_random.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/presentation/presentation.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/presentation/icon_flight.h"

namespace game {
namespace {

constexpr float kBurstRadius = 200;
constexpr float kBurstSeconds = 0.3f;

// A flight nobody sees (the presentation is skipped): no icons, but what the run depends on is
// kept exact. Each icon's burst and bow take their draws of the run's generator at the same
// moments (the bursts now, the bows as the flights start), and the arrivals come in the frame
// they would (a cash label shows the new amount only then, and the player reads it).
void flyUnseen(engine::Tweens& tweens, int amount, engine::GameObject& parent, float spawnDelay,
               std::shared_ptr<const IconFlight> flight) {
    // One discarded draw per icon stands in for the burst draw in SpawnIconsWithAnim, so later
    // random results do not depend on whether icons are shown.
    for (int i = 0; i < amount; ++i) RandomInsideUnitCircle();
    tweens.sequence()
        .appendInterval(kBurstSeconds)
        .appendInterval(spawnDelay)
        .appendCallback([amount, flight, holder = engine::Handle<engine::GameObject>(parent)] {
            engine::GameObject* live = holder.get();
            engine::Tweens* runner = engine::Tweens::current();
            // The parent may be destroyed during the wait; in that case neither the bow draws nor
            // the completions happen.
            if (!live || live->isDestroying() || !runner) return;
            for (int i = 0; i < amount; ++i) RandomRange(0, flight->curveStrength);
            // With the default timings the arrivals come 0.3 + 0.007 + 0.6 = 0.907 s after the
            // spawn call.
            runner->delayedCall(flight->moveDur, [amount, flight] {
                      if (flight->onComplete)
                          for (int i = 0; i < amount; ++i) flight->onComplete();
                  })
                .setTarget(*live);
        })
        .setTarget(parent);
}

}  // namespace

CanvasParticleManager* CanvasParticleManager::Ins() {
    return engine::sceneInstance<CanvasParticleManager>();
}

const engine::GameObject* CanvasParticleManager::iconTemplate() const {
    const engine::GameObject* prf = prefUiImage.get();
    if (!prf) return nullptr;
    // The record is looked up by prefUiImage's name; one whose template does not resolve falls
    // back to prefUiImage itself.
    const PoolObjSO* record = PoolObjSO_Finder::GetPoolObjSO(*prf);
    const engine::GameObject* pooled = record ? record->templateObject() : nullptr;
    return pooled ? pooled : prf;
}

void CanvasParticleManager::SpawnIconsWithAnim(int amount, engine::Vec3 startPos, engine::Vec3 endPos,
                                               const std::string& icon, engine::GameObject* parent,
                                               float targetScale, float moveDur, float spawnDelay,
                                               float curve, std::function<void()> onComplete) {
    // Zero or a negative amount means no arrivals, so onComplete does not run either.
    if (amount <= 0) return;
    const engine::GameObject* prf = iconTemplate();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!prf || !tweens) {
        engine::log::error(
            prf ? "No tween runner: flying icons are not shown" : "No flying icon template is set", name());
        if (onComplete)
            for (int i = 0; i < amount; ++i) onComplete();
        return;
    }
    if (!parent) parent = &gameObject();

    auto flight = std::make_shared<IconFlight>();
    flight->endPos = endPos;
    flight->side = sideDirection(startPos, endPos);
    // Half the screen width times the curve factor, so the bow grows with the screen: a width of
    // 1080 and a curve of 0.1 give 54.
    flight->curveStrength = float(engine::Screen::width()) * 0.5f * curve;
    flight->moveDur = moveDur;
    flight->targetScale = targetScale;
    flight->onComplete = std::move(onComplete);
    // The icons share one read-only flight, which lives until the last callback holding it is
    // gone.
    std::shared_ptr<const IconFlight> shared = std::move(flight);
    if (engine::Presentation::skipped()) {
        flyUnseen(*tweens, amount, *parent, spawnDelay, std::move(shared));
        return;
    }

    for (int i = 0; i < amount; ++i) {
        engine::GameObject& iconObject = spawnFlyingIcon(*prf, startPos, parent, icon);
        engine::Transform& t = iconObject.transform();
        engine::Vec2 r = RandomInsideUnitCircle();
        engine::Vec3 burst(r.x * kBurstRadius, r.y * kBurstRadius, 0);
        // Computed before the burst tween has moved the icon, so the burst is added by hand. With
        // a burst of (50, 20) and a trip of (400, 0), the point is the icon's position plus (250,
        // 20).
        engine::Vec3 centre = t.position() + burst + (endPos - startPos) * 0.5f;
        // join runs the scaling alongside the move. Both are relative: the icon shifts by the
        // burst and its scale grows by 1.
        tweens->sequence()
            .append(tweens->move(t, burst, kBurstSeconds).setRelative())
            .join(tweens->scale(t, 1.f, kBurstSeconds).setRelative().setEase(engine::Ease::Linear))
            .appendInterval(spawnDelay)
            .appendCallback([handle = engine::Handle<engine::GameObject>(iconObject), shared, centre] {
                // The icon can be destroyed before the wait is over, so the callback checks its
                // handle before flying it.
                engine::GameObject* live = handle.get();
                if (live && !live->isDestroying()) flyIcon(*live, shared, centre);
            })
            .setTarget(iconObject);
    }
}

void CanvasParticleManager::bindFields(engine::FieldBinder<CanvasParticleManager>& fields) {
    fields.field("prefUiImage", &CanvasParticleManager::prefUiImage);
}

}  // namespace game
