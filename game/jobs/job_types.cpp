#include "game/jobs/job_types.h"

#include "engine/anim/animator.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/component_registry/component_registry.h"
#include "engine/render/particle_burst.h"
#include "game/jobs/ai_convert_product_state.h"
#include "game/jobs/ai_get_conveyor_state.h"
#include "game/ai/ai_mover.h"
#include "game/jobs/ai_pull_move_cont.h"
#include "game/jobs/ai_pull_product_state.h"
#include "game/jobs/ai_put_conveyor_state.h"
#include "game/ai/ai_sleep_controller.h"
#include "game/jobs/ai_stack_controller.h"
#include "game/ai/ai_state_manager.h"
#include "game/jobs/ai_straw_cut_state.h"
#include "game/jobs/ai_wonder_around.h"
#include "game/production/product_stack.h"
#include "game/spawners/pull_picker.h"

namespace game {
namespace {
bool unregistered(const char* name) {
    return !engine::ComponentRegistry::instance().find(name);
}

template <class T>
void convertFields(engine::FieldBinder<T> binder) {
    binder.field("productStack", &AI_ConvertProductState::productStack)
        .field("nextState", &AI_ConvertProductState::nextState);
}
}  // namespace

void registerJobTypes() {
    if (unregistered("AI_TaskManager")) engine::registerComponent<AI_TaskManager>("AI_TaskManager");
    if (unregistered("AI_StateManager"))
        engine::registerComponent<AI_StateManager>("AI_StateManager")
            .field("_startState", &AI_StateManager::_startState)
            .field("_ai_States", &AI_StateManager::_ai_States);
    if (unregistered("AI_Mover")) engine::registerComponent<AI_Mover>("AI_Mover");
    if (unregistered("AI_SleepController"))
        engine::registerComponent<AI_SleepController>("AI_SleepController")
            .field("_sleepParticle", &AI_SleepController::_sleepParticle);

    engine::registerComponent<AI_ConvertProductTask>("AI_ConvertProductTask")
        .field("managerAr", &AI_Task::managerAr)
        .field("priority", &AI_Task::priority)
        .field("_taskPos", &AI_Task::_taskPos)
        .field("productId", &AI_ConvertProductTask::productId)
        .field("waitPos", &AI_ConvertProductTask::waitPos);

    engine::registerComponent<AI_PullProductState>("AI_PullProductState")
        .field("wonderAround", &AI_PullProductState::wonderAround);
    engine::registerComponent<AI_StrawCutState>("AI_StrawCutState")
        .field("_productStack", &AI_StrawCutState::_productStack)
        .field("_sickle", &AI_StrawCutState::_sickle)
        .field("_attackDelay", &AI_StrawCutState::_attackDelay)
        .field("_anim", &AI_StrawCutState::_anim);
    convertFields(engine::registerComponent<AI_ConvertProductState>("AI_ConvertProductState"));
    auto mixing = engine::registerComponent<AI_ChocolateMixingState>("AI_ChocolateMixingState");
    convertFields(mixing);
    mixing.field("_spoonHoldPos", &AI_ChocolateMixingState::_spoonHoldPos)
        .field("_curSpoon", &AI_ChocolateMixingState::_curSpoon);
    engine::registerComponent<AI_GetConveyorState>("AI_GetConveyorState")
        .field("productStack", &AI_GetConveyorState::productStack)
        .field("nextState", &AI_GetConveyorState::nextState);
    engine::registerComponent<AI_PutConveyorState>("AI_PutConveyorState")
        .field("productStack", &AI_PutConveyorState::productStack)
        .field("nextState", &AI_PutConveyorState::nextState);
    engine::registerComponent<AI_WonderAround>("AI_WonderAround")
        .field("walkAroundPivot", &AI_WonderAround::walkAroundPivot)
        .field("delay", &AI_WonderAround::delay)
        .field("range", &AI_WonderAround::range);
    engine::registerComponent<AI_PullMoveCont>("AI_PullMoveCont")
        .field("_useFixedDuration", &AI_PullMoveCont::_useFixedDuration)
        .field("_fixedDuration", &AI_PullMoveCont::_fixedDuration)
        .field("_pullCountBeforeTired", &AI_PullMoveCont::_pullCountBeforeTired)
        .field("_tearPart", &AI_PullMoveCont::_tearPart)
        .field("_animator", &AI_PullMoveCont::_animator);
    engine::registerComponent<AIStackController>("AIStackController");
}

}  // namespace game
