/*
 * Supplies the single UI event reporter, kept alive across scene loads, and a first column that
 * takes its version text from ProgressionEvents.
 */
#include "game/analytics/ui_events.h"

#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "game/analytics/progression_events.h"

namespace game {
namespace {
}

UI_Events* UI_Events::Ins() {
    return engine::sceneOrNewInstance<UI_Events>();
}

std::string UI_Events::firstColumn() const {
    return "UI_" + ProgressionEvents::Ins()->Verison;
}

void UI_Events::onCreate() {
    world().keepAcrossLoads(gameObject());
}

}  // namespace game
