#pragma once
// The task of a growing fruit: a harvester takes it, walks to it and pulls the fruit. The pull
// object on the same object binds itself when it is created and switches the task available
// while the fruit stands grown.

#include "engine/assets/field_binder.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/tasks/ai_task.h"
#include "game/tasks/ai_task_board_lookup.h"

namespace game {

class BasePullObject;

class AI_PullTask : public AI_Task {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_PullTask>& fields);
    engine::Handle<engine::GameObject> rotatePivot;  // turned to face away from pullTarget
    engine::Handle<engine::GameObject> pullTarget;

    const engine::Handle<BasePullObject>& PullObject() const { return _pullObject; }
    // Called by the pull object on its own object when it is created.
    template <class P>
    void SetPullObject(P& pullObject) {
        _pullObject = &pullObject;
        _productId = pullObject.productId();
    }
    // Turns rotatePivot to look along the horizontal direction from pullTarget to it.
    void UpdatePulllPos();

    // The pull object's product; Non until one is bound.
    ProductId GetProductId() const override { return _productId; }
    // Registers on managerAr, or on the nearest board above when none is authored.
    void onEnable() override {
        UseBoardAboveIfUnset(*this);
        OnAvailable<AI_PullTask>();
    }
    void onDisable() override { SetAvailable(false); }

private:
    engine::Handle<BasePullObject> _pullObject;
    ProductId _productId = ProductId::Non;
};

}  // namespace game
