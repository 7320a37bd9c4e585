#pragma once
// The two tasks of a sale point: bringing a product to it while it is empty and taking its
// product while it holds one. The sale point registers both and switches them.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/tasks/ai_task.h"

namespace game {

class SellSocket;

class SellSocketTask : public AI_Task {
public:
    // The sale point on the same object, found on first use.
    SellSocket* sellSocket() const;
    // The sale point's product kind; Non without a sale point.
    ProductId GetProductId() const override;

private:
    mutable engine::Handle<SellSocket> _sellSocket;
};

class AI_PutConveyorTask : public SellSocketTask {
public:
    static void bindFields(engine::FieldBinder<AI_PutConveyorTask>& fields);
};
class AI_GetConveyorTask : public SellSocketTask {
public:
    static void bindFields(engine::FieldBinder<AI_GetConveyorTask>& fields);
};

}  // namespace game
