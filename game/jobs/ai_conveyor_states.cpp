/*
 * Moves products between sale points and a worker's hands, in one state for each direction. While
 * a state holds no target, each update asks the task board for one, marks it busy and starts a
 * walk whose callback calls OnArrive; that moves the product and switches to `nextState`. While a
 * target is held the update does nothing, so the walk callback alone carries the job on. Both
 * states put the worker's sleep controller to sleep when no task is found and wake it before
 * walking.
 */
#include "engine/log/log.h"
#include "game/jobs/ai_get_conveyor_state.h"
#include "game/jobs/ai_put_conveyor_state.h"
#include "game/ai/ai_sleep_controller.h"
#include "game/production/product_stack.h"
#include "game/selling/sell_socket.h"

namespace game {

void AI_GetConveyorState::onCreate() {
    AI_StateWalk<AI_GetConveyorTask>::onCreate();
    _sleepController = getComponent<AI_SleepController>();
}

void AI_GetConveyorState::OnStateUpdate() {
    // A held target means the walk is already under way; looking again would reserve a second
    // task.
    if (targetTask) return;
    AI_TaskManager* board = taskManager.get();
    AI_Mover* mover = Mover();
    if (!board || !mover) return;
    AI_GetConveyorTask* task = board->GetPriortyTask<AI_GetConveyorTask>(ProductId::All, 0);
    AI_SleepController* sleep = _sleepController.get();
    if (!task) {
        mover->StopWalking();
        if (sleep) sleep->Sleep();
        return;
    }
    if (sleep) sleep->WakeUp();
    targetTask = task;
    task->isBusy = true;
    // The callback keeps a handle instead of `this`, so an arrival after the state is gone does
    // nothing.
    mover->WalkToPos(task->transform().position(), [self = engine::Handle<AI_GetConveyorState>(this)] {
        if (AI_GetConveyorState* s = self.get()) s->OnArrive();
    });
}

void AI_GetConveyorState::OnArrive() {
    AI_GetConveyorTask* task = targetTask.get();
    SellSocket* socket = task ? task->sellSocket() : nullptr;
    ProductStack* hands = productStack.get();
    // The hands are checked before RemoveProduct, so a product leaves the sale point only when
    // there is a stack to receive it.
    ProductObj* product = socket && hands ? socket->RemoveProduct() : nullptr;
    if (!product) {
        FinishTask();  // sold meanwhile: free for others, and look again next frame
        return;
    }
    hands->SetProductObj(*product);
    SwitchToNextState(*this, nextState);
}

void AI_PutConveyorState::onCreate() {
    AI_StateWalk<AI_PutConveyorTask>::onCreate();
    _sleepController = getComponent<AI_SleepController>();
}

ProductId AI_PutConveyorState::GetTargetTaskProductId() {
    const ProductStack* hands = productStack.get();
    return hands ? hands->productId() : ProductId::Non;
}

void AI_PutConveyorState::OnStateUpdate() {
    if (targetTask) return;
    AI_TaskManager* board = taskManager.get();
    AI_Mover* mover = Mover();
    if (!board || !mover) return;
    const ProductStack* hands = productStack.get();
    // Empty hands skip the look-up and end up like a missing task: the worker sleeps and tries
    // again on the next update.
    AI_PutConveyorTask* task = hands && hands->HasProduct()
                                   ? board->GetPriortyTask<AI_PutConveyorTask>(hands->productId(), 0)
                                   : nullptr;
    AI_SleepController* sleep = _sleepController.get();
    if (!task) {
        if (sleep) sleep->Sleep();
        return;
    }
    if (sleep) sleep->WakeUp();
    targetTask = task;
    task->isBusy = true;
    mover->WalkToPos(task->TargetPos(), [self = engine::Handle<AI_PutConveyorState>(this)] {
        if (AI_PutConveyorState* s = self.get()) s->OnArrive();
    });
}

void AI_PutConveyorState::OnArrive() {
    AI_PutConveyorTask* task = targetTask.get();
    SellSocket* socket = task ? task->sellSocket() : nullptr;
    ProductStack* hands = productStack.get();
    // The sale point is checked before the hands are emptied; if it has gone, the product stays in
    // hand.
    ProductObj* product = socket && hands ? hands->RemoveProduct() : nullptr;
    if (!product) {
        engine::log::error("AI_PutConveyorState arrived with nothing to put down", name());
        FinishTask();
        return;
    }
    socket->SetProduct(*product);
    SwitchToNextState(*this, nextState);
}

}  // namespace game
