#pragma once
// Putting the carried product on a sale point: the free put task of highest priority for the
// product in hand is reserved and walked to; on arrival the product goes onto the sale point
// and the worker switches to `nextState`. With empty hands or no free sale point the worker
// sleeps where it stands and looks again every frame.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/ai/ai_next_state.h"
#include "game/ai/ai_state_walk.h"
#include "game/tasks/sell_socket_tasks.h"

namespace game {

class AI_SleepController;
class ProductStack;

class AI_PutConveyorState : public AI_StateWalk<AI_PutConveyorTask> {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_PutConveyorState>& fields);
    engine::Handle<ProductStack> productStack;  // the worker's hands
    engine::Handle<AI_State> nextState;

    void onCreate() override;
    void OnStateStart() override {}
    void OnStateUpdate() override;
    ProductId GetTargetTaskProductId() override;
    void OnArrive() override;

private:
    engine::Handle<AI_SleepController> _sleepController;
};

}  // namespace game
