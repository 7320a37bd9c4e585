/*
 * Registers the structs and components of the spawner code, and two worker tasks, each under a
 * string name for data to use. The include list is long because the registration templates work on
 * complete types, and so do the handle fields inside them.
 */
#include "game/spawners/spawner_types.h"

#include "engine/component_registry/handle_codec.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"  // nav_obstacle.h reads a Handle<NavSurface> inline
#include "engine/component_registry/component_registry.h"
#include "engine/render/particle_burst.h"
#include "engine/scene_files/template_ref.h"
#include "game/tasks/ai_pull_task.h"
#include "game/tasks/ai_straw_cut_task.h"
#include "game/tasks/ai_task_manager.h"
#include "game/spawners/fruit_pull_deformer.h"
#include "game/spawners/fruit_spawner.h"
#include "game/spawners/jelly_line.h"
#include "game/production/product_stack.h"
#include "game/spawners/pull_move_cont.h"
#include "game/spawners/pull_picker.h"
#include "game/spawners/skinned_mesh_renderer.h"
#include "game/spawners/spawn_point_manager.h"
#include "game/spawners/straw_spawner.h"

namespace game {
void registerSpawnerTypes() {
    // These are values held inside components rather than components themselves; StrawSpawner, for
    // one, holds a list of StrawStage.
    engine::registerStruct<FloatCurve>("FloatCurve");
    engine::registerStruct<BoneData>("BoneData");
    engine::registerStruct<StrawStage>("StrawStage");

    engine::registerComponent<SpawnPointManager>("SpawnPointManager");
    engine::registerComponent<FruitSpawner>("FruitSpawner");
    engine::registerComponent<FruitPullDeformer>("FruitPullDeformer");
    engine::registerComponent<StrawSpawner>("StrawSpawner");
    engine::registerComponent<BasePullObjectPicker>("BasePullObjectPicker");
    // The interface IPullPicker is abstract, so its concrete effect is what gets registered.
    engine::registerComponent<PullPickerGrassOut>("PullPickerGrassOut");
    engine::registerComponent<JellyLineController>("JellyLineController");
    engine::registerComponent<JellyLineDeformer>("JellyLineDeformer");
    engine::registerComponent<JellyLineBone>("JellyLineBone");
    engine::registerComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");

    // Tasks belong with their spawners: StrawSpawner looks for an AI_StrawCutTask on its own
    // object when created, and that task has a handle field naming its bed.
    engine::registerComponent<AI_PullTask>("AI_PullTask");
    engine::registerComponent<AI_StrawCutTask>("AI_StrawCutTask");
}

}  // namespace game
