#pragma once
// One visual stage of a straw bed: the objects shown after that many cuts.

#include "engine/assets/field_binder.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <vector>

namespace game {

struct StrawStage {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<StrawStage>& fields);
    std::vector<engine::Handle<engine::GameObject>> _stageObjs;

    void SetActive(bool active) const {
        for (const auto& obj : _stageObjs)
            if (engine::GameObject* o = obj.get()) o->setActive(active);
    }
};

}  // namespace game
