/*
 * Turns a button press into one trial run of the icon flight. Creation hooks the handler to the
 * button, and each press picks two local positions, logs them and passes the resulting world
 * positions with the settings to CanvasParticleManager.
 */
#include "game/presentation/particle_spawn_button.h"

#include "engine/assets/field_list.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "game/core/run_random.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "game/presentation/canvas_particle_manager.h"
#include "game/presentation/icon_flight.h"

#include <cmath>

namespace game {
namespace {

std::string vecText(engine::Vec3 v) {
    return engine::formatText("({0}, {1}, {2})", v.x, v.y, v.z);
}

}  // namespace

void ParticleSpawnButton::onCreate() {
    // Without a Button on the same object nothing is hooked.
    if (auto* button = getComponent<engine::Button>())
        button->onClick.add(this, &ParticleSpawnButton::BTN_SpawnIcon);
}

void ParticleSpawnButton::BTN_SpawnIcon() {
    engine::GameObject* target = targetPos.get();
    // Checked before anything moves, so a press without a target leaves the button where it is.
    if (!target) {
        engine::log::error("ParticleSpawnButton has no target", name());
        return;
    }
    engine::Vec2 r = RandomInsideUnitCircle();
    engine::Vec2 r2 = RandomInsideUnitCircle();
    // Each random component lies between -1 and 1, so x falls in 0 to 100 and y in -500 to -400
    // for the start, 500 to 600 for the end. For example, (-0.3, 0.4) gives a start of (30, -460,
    // 0).
    engine::Vec3 start(std::abs(r.x * 100), std::abs(r.y * 100) - 500, 0);
    engine::Vec3 end(std::abs(r2.x * 100), std::abs(r2.y * 100) + 500, 0);
    transform().setLocalPosition(start);
    target->transform().setLocalPosition(end);
    engine::log::info(vecText(start));
    engine::log::info(vecText(end));

    CanvasParticleManager* manager = CanvasParticleManager::Ins();
    // Both objects have moved by now, so without a manager the press still changes their places
    // but flies no icons.
    if (!manager) {
        engine::log::error("No CanvasParticleManager in the scene", name());
        return;
    }
    // World positions are read only after the local ones are set, so the icons fly between the new
    // places.
    manager->SpawnIconsWithAnim(amount, transform().position(), target->transform().position(), icon, nullptr,
                                targetScale, moveDur, spwanDelay, curve,
                                [] { engine::log::info("On Reach"); });
}

void ParticleSpawnButton::bindFields(engine::FieldBinder<ParticleSpawnButton>& fields) {
    fields.field("amount", &ParticleSpawnButton::amount)
        .field("targetPos", &ParticleSpawnButton::targetPos)
        .field("icon", &ParticleSpawnButton::icon)
        .field("targetScale", &ParticleSpawnButton::targetScale)
        .field("moveDur", &ParticleSpawnButton::moveDur)
        .field("spwanDelay", &ParticleSpawnButton::spwanDelay)
        .field("curve", &ParticleSpawnButton::curve);
}

}  // namespace game
