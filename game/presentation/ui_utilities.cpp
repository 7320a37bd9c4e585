/*
 * Offers one-call canvas effects and a stream of flying icons. The tween helpers share a pattern:
 * they ask for the current runner and, without one, apply the end value at once and return an
 * empty handle, so the final state is reached either way. The icon spawner works out one flight
 * shared by its icons, then leaves it to a routine on the owner, which starts them one by one.
 */
#include "game/presentation/ui_utilities.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/routine/routine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/pools/pool_obj_so_finder.h"
#include "game/presentation/canvas_particle_manager.h"
#include "game/presentation/icon_flight.h"

namespace game {
namespace {

engine::Sequence fadeGroup(engine::RectTransform& rect, float duration, engine::CanvasGroup& group,
                           float to) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        group.setAlpha(to);
        return {};
    }
    // The fade starts from the group's current alpha. Nothing here stops an earlier fade of the
    // same rect, but the id lets a caller kill it first.
    return tweens->sequence()
        .append(tweens->to(group, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, to, duration))
        .setId(engine::TweenId(rect));
}

float imageAlpha(engine::Image& image) {
    return image.color().a;
}
void setImageAlpha(engine::Image& image, float alpha) {
    // The colour is read afresh on each update, so a change to red, green or blue during the tween
    // is kept.
    engine::Color c = image.color();
    c.a = alpha;
    image.setColor(c);
}

// The routine outlives the call that starts it, so its parameters are copies, a handle and a
// shared pointer, not references.
engine::Routine spawnOneByOne(int amount, engine::Vec3 startPos, engine::Handle<engine::GameObject> parent,
                              std::string icon, float spawnDelay, std::shared_ptr<const IconFlight> flight) {
    engine::Vec3 centre = (startPos + flight->endPos) * 0.5f;
    for (int i = 0; i < amount; ++i) {
        // Looked up again for each icon, so no raw template pointer is held across a wait.
        const PoolObjSO* record = PoolObjSO_Finder::GetPoolObjSO(UiUtilities::IconTemplateName);
        const engine::GameObject* prf = record ? record->templateObject() : nullptr;
        if (!prf) {
            // With no template the arrival is reported without an icon, so a caller that counts
            // arrivals still reaches the full amount.
            if (flight->onComplete) flight->onComplete();
        } else {
            flyIcon(spawnFlyingIcon(*prf, startPos, parent.get(), icon), flight, centre);
        }
        // Waits only between icons: 10 icons at 0.007 make 9 waits, at least 0.063 in all.
        if (i + 1 < amount) co_await engine::seconds(spawnDelay);
    }
}

}  // namespace

engine::TweenHandle UiUtilities::IncreaseNumber(engine::Text& text, float startValue, float endValue,
                                                float duration) {
    engine::Tweens* tweens = engine::Tweens::current();
    auto write = [](engine::Text& t, float value) {
        // The cast cuts towards zero, so 9.99 shows as 9 and -0.5 as 0. A float holds whole
        // numbers exactly only up to 16,777,216.
        t.setText(std::to_string(static_cast<long long>(value)));
    };
    if (!tweens) {
        write(text, endValue);
        return {};
    }
    // The getter returns the given start and ignores what the text shows at the moment.
    return tweens->to(
        text, [startValue](engine::Text&) { return startValue; }, write, endValue, duration);
}

engine::Sequence UiUtilities::FadeIn(engine::RectTransform& rect, float duration,
                                     engine::CanvasGroup& canvasGroup) {
    return fadeGroup(rect, duration, canvasGroup, 1);
}

engine::Sequence UiUtilities::FadeOut(engine::RectTransform& rect, float duration,
                                      engine::CanvasGroup& canvasGroup) {
    return fadeGroup(rect, duration, canvasGroup, 0);
}

engine::TweenHandle UiUtilities::ScaleDown(engine::RectTransform& rect, float duration) {
    rect.transform().setLocalScale(engine::Vec3(1));
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        rect.transform().setLocalScale(engine::Vec3(0));
        return {};
    }
    return tweens->scale(rect.transform(), 0.f, duration);
}

engine::TweenHandle UiUtilities::ImageAlpha(engine::Image& image, float duration, float targetAlpha) {
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        setImageAlpha(image, targetAlpha);
        return {};
    }
    return tweens->to(image, &imageAlpha, &setImageAlpha, targetAlpha, duration)
        .setTimeMode(engine::TimeMode::Real);
}

void UiUtilities::SpawnIconsWithAnim(engine::Component& owner, int amount, engine::Vec3 startPos,
                                     engine::Vec3 endPos, const std::string& icon, float moveDur,
                                     float spawnDelay, float curve, engine::GameObject* parent,
                                     float targetScale, std::function<void()> onComplete) {
    // Nothing is started for a zero or negative amount, and onComplete does not run.
    if (amount <= 0) return;
    // Only logs: the routine still runs and makes its onComplete calls.
    if (!PoolObjSO_Finder::GetPoolObjSO(IconTemplateName))
        engine::log::error(std::string("No pool record for the flying icon template ") + IconTemplateName);
    if (!parent)
        if (CanvasParticleManager* manager = CanvasParticleManager::Ins()) parent = &manager->gameObject();

    auto flight = std::make_shared<IconFlight>();
    flight->endPos = endPos;
    flight->side = sideDirection(startPos, endPos);
    // A width of 1080 and a curve of 0.1 give 54, which puts the control points 54 to 108 from the
    // midpoint.
    flight->curveStrength = float(engine::Screen::width()) * 0.5f * curve;
    flight->moveDur = moveDur;
    flight->targetScale = targetScale;
    flight->onComplete = std::move(onComplete);
    owner.startRoutine(spawnOneByOne(amount, startPos, parent, icon, spawnDelay, std::move(flight)));
}

}  // namespace game
