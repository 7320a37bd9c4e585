#pragma once
// Development aid: a press of the object's button moves the button and its target to random
// points, below and above the screen's centre line, and flies `amount` icons between them with
// these settings, logging "On Reach" as each arrives.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <string>

namespace game {

class ParticleSpawnButton : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ParticleSpawnButton>& fields);
    int amount = 10;
    engine::Handle<engine::GameObject> targetPos;
    std::string icon;  // sprite path
    float targetScale = 1;
    float moveDur = 0.6f;
    float spwanDelay = 0.007f;
    float curve = 0.1f;

    void onCreate() override;
    void BTN_SpawnIcon();
};

}  // namespace game
