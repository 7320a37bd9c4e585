#pragma once
// The task of a straw bed: a cutter takes it, walks to the bed and cuts until the bale drops.
// The bed switches it available while its straw stands.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/tasks/ai_task.h"
#include "game/tasks/ai_task_board_lookup.h"

namespace game {

class StrawSpawner;

class AI_StrawCutTask : public AI_Task {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_StrawCutTask>& fields);
    engine::Handle<StrawSpawner> _strawSpawner;  // authored: the bed this task belongs to

    const engine::Handle<StrawSpawner>& strawSpawner() const { return _strawSpawner; }

    ProductId GetProductId() const override { return ProductId::StrawBale; }
    // Registers on managerAr, or on the nearest board above when none is authored.
    void onEnable() override {
        UseBoardAboveIfUnset(*this);
        OnAvailable<AI_StrawCutTask>();
    }
    void onDisable() override { SetAvailable(false); }
};

}  // namespace game
