/*
 * Puts the component classes used by worker jobs into the shared component registry, each under
 * the text name by which scene and template files ask for it. One function does all the work and
 * keeps no state of its own. Four general AI types are looked up first and skipped when their name
 * is taken; the job types after them are registered without a look-up, so the function is meant to
 * run once.
 */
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

}  // namespace

void registerJobTypes() {
    // These names may have been bound by earlier start-up code. The check leaves that binding as
    // it is instead of registering the class a second time.
    if (unregistered("AI_TaskManager")) engine::registerComponent<AI_TaskManager>("AI_TaskManager");
    if (unregistered("AI_StateManager"))
        engine::registerComponent<AI_StateManager>("AI_StateManager");
    if (unregistered("AI_Mover")) engine::registerComponent<AI_Mover>("AI_Mover");
    if (unregistered("AI_SleepController"))
        engine::registerComponent<AI_SleepController>("AI_SleepController");

    // From here on nothing checks for an existing entry, so a name bound elsewhere as well would
    // be registered twice.
    engine::registerComponent<AI_ConvertProductTask>("AI_ConvertProductTask");

    engine::registerComponent<AI_PullProductState>("AI_PullProductState");
    engine::registerComponent<AI_StrawCutState>("AI_StrawCutState");
    engine::registerComponent<AI_ConvertProductState>("AI_ConvertProductState");
    engine::registerComponent<AI_ChocolateMixingState>("AI_ChocolateMixingState");
    engine::registerComponent<AI_GetConveyorState>("AI_GetConveyorState");
    engine::registerComponent<AI_PutConveyorState>("AI_PutConveyorState");
    engine::registerComponent<AI_WonderAround>("AI_WonderAround");
    engine::registerComponent<AI_PullMoveCont>("AI_PullMoveCont");
    engine::registerComponent<AIStackController>("AIStackController");
}

}  // namespace game
