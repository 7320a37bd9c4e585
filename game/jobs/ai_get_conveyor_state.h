#pragma once
// Taking a product from a sale point: the free get task of highest priority is reserved and
// walked to; on arrival the sale point's product goes into the worker's hands and the worker
// switches to `nextState`. A sale point that was emptied meanwhile is released and offered
// again; with no sale point holding a product the worker stops and sleeps.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/ai/ai_next_state.h"
#include "game/ai/ai_state_walk.h"
#include "game/tasks/sell_socket_tasks.h"

namespace game {

class AI_SleepController;
class ProductStack;

class AI_GetConveyorState : public AI_StateWalk<AI_GetConveyorTask> {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_GetConveyorState>& fields);
    engine::Handle<ProductStack> productStack;  // the worker's hands
    engine::Handle<AI_State> nextState;

    void onCreate() override;
    void OnStateStart() override {}
    void OnStateUpdate() override;
    ProductId GetTargetTaskProductId() override { return ProductId::All; }
    void OnArrive() override;

private:
    engine::Handle<AI_SleepController> _sleepController;
};

}  // namespace game
