#pragma once
// Stand-alone canvas tweens for panels and effects. Each returns its tween (empty when there
// is no tween runner) so callers can chain, sequence or kill it.

#include "engine/math/math.h"
#include "engine/tween/tween_handle.h"

#include <functional>
#include <string>

namespace engine {
class CanvasGroup;
class Component;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UiUtilities {
public:
    // Counts from start to end; each update writes the value, truncated to a whole number.
    static engine::TweenHandle IncreaseNumber(engine::Text& text, float startValue, float endValue,
                                              float duration = 1);
    // The group's alpha to 1 (FadeIn) or 0 (FadeOut); the sequence's id is `rect`.
    static engine::Sequence FadeIn(engine::RectTransform& rect, float duration,
                                   engine::CanvasGroup& canvasGroup);
    static engine::Sequence FadeOut(engine::RectTransform& rect, float duration,
                                    engine::CanvasGroup& canvasGroup);
    // Scale 1 at once, then 0 over the duration.
    static engine::TweenHandle ScaleDown(engine::RectTransform& rect, float duration = 0.3f);
    // The image colour's alpha to the target, in real time (unaffected by the time scale).
    static engine::TweenHandle ImageAlpha(engine::Image& image, float duration, float targetAlpha);

    // Flying icons from the pool record "PRF_ui_icon_fx", started one after another
    // `spawnDelay` apart by a routine of `owner` (they stop starting if it is disabled), with
    // no burst: each bows around the midpoint of start and end. The default parent is the
    // CanvasParticleManager's object. `onComplete` runs once per icon as it arrives.
    static void SpawnIconsWithAnim(engine::Component& owner, int amount, engine::Vec3 startPos,
                                   engine::Vec3 endPos, const std::string& icon, float moveDur = 0.6f,
                                   float spawnDelay = 0.007f, float curve = 0.1f,
                                   engine::GameObject* parent = nullptr, float targetScale = 1,
                                   std::function<void()> onComplete = {});

    static constexpr const char* IconTemplateName = "PRF_ui_icon_fx";
};

}  // namespace game
