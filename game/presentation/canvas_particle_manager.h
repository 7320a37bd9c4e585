#pragma once
// Bursts of small currency icons that fly from where a gain happened to the currency's label.
// The icons come from the pool of the icon template (prefUiImage's name selects its pool
// record) and go back to it on arrival. Positions are world positions: screen pixels on a
// screen-space canvas.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/scene_files/template_ref.h"

#include <functional>
#include <string>

namespace game {

class CanvasParticleManager : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<CanvasParticleManager>& fields);
    engine::TemplateRef prefUiImage;  // the icon template

    // The scene's manager, found on first use and cached; null when the scene has none.
    static CanvasParticleManager* Ins();

    // `amount` icons showing `icon` burst out around `startPos` at once, then each flies on a
    // bowed path to `endPos`, pulsing to twice `targetScale` and back; `onComplete` runs once
    // per icon as it arrives. Without an icon template the icons are not shown and onComplete
    // still runs once per icon, so what waits for the arrival still happens. With the
    // presentation skipped no icon is made; the arrivals come as they would.
    void SpawnIconsWithAnim(int amount, engine::Vec3 startPos, engine::Vec3 endPos, const std::string& icon,
                            engine::GameObject* parent = nullptr, float targetScale = 1, float moveDur = 0.6f,
                            float spawnDelay = 0.007f, float curve = 0.1f,
                            std::function<void()> onComplete = {});

    // The template icons are made from: prefUiImage's pool record's template, else prefUiImage.
    const engine::GameObject* iconTemplate() const;
};

}  // namespace game
