#include "game/analytics/ui_events.h"

#include "engine/object/world.h"
#include "game/analytics/progression_events.h"

namespace game {
namespace {
engine::Handle<UI_Events> gUiEvents;
}

UI_Events& UI_Events::Ins() {
    if (UI_Events* u = gUiEvents.get(); u && !u->isDestroying()) return *u;
    engine::World& world = *engine::World::current();
    UI_Events* found = world.findFirstObjectOfType<UI_Events>();
    if (!found) found = &world.createObject("UI_Events").addComponent<UI_Events>();
    gUiEvents = found;
    return *found;
}

std::string UI_Events::firstColumn() const {
    return "UI_" + ProgressionEvents::Ins().Verison;
}

void UI_Events::onCreate() {
    world().keepAcrossLoads(gameObject());
}

}  // namespace game
