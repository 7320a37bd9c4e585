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
namespace {
template <class T>
void taskFields(engine::FieldBinder<T> binder) {
    binder.field("managerAr", &AI_Task::managerAr)
        .field("priority", &AI_Task::priority)
        .field("_taskPos", &AI_Task::_taskPos);
}

template <class T>
engine::FieldBinder<T> pullObjectFields(engine::FieldBinder<T> binder) {
    return binder.field("productPref", &BasePullObject::productPref)
        .field("pullSFX_Id", &BasePullObject::pullSFX_Id)
        .field("maxPullDistance", &BasePullObject::maxPullDistance)
        .field("moveCurve", &BasePullObject::moveCurve);
}
}  // namespace

void registerSpawnerTypes() {
    engine::registerStruct<FloatCurve>("FloatCurve").field("keys", &FloatCurve::keys);
    engine::registerStruct<BoneData>("BoneData")
        .field("bone", &BoneData::bone)
        .field("boneTarget", &BoneData::boneTarget);
    engine::registerStruct<StrawStage>("StrawStage").field("_stageObjs", &StrawStage::_stageObjs);

    engine::registerComponent<SpawnPointManager>("SpawnPointManager");
    pullObjectFields(engine::registerComponent<FruitSpawner>("FruitSpawner"))
        .field("navMeshObstacle", &FruitSpawner::navMeshObstacle)
        .field("pointManager", &FruitSpawner::pointManager)
        .field("soilTr", &FruitSpawner::soilTr)
        .field("pivotTr", &FruitSpawner::pivotTr)
        .field("startDistance", &FruitSpawner::startDistance)
        .field("partDirt", &FruitSpawner::partDirt);
    engine::registerComponent<FruitPullDeformer>("FruitPullDeformer")
        .field("boneAr", &FruitPullDeformer::boneAr)
        .field("headBone", &FruitPullDeformer::headBone)
        .field("headRot", &FruitPullDeformer::headRot)
        .field("offset", &FruitPullDeformer::offset)
        .field("animCurve", &FruitPullDeformer::animCurve);
    engine::registerComponent<StrawSpawner>("StrawSpawner")
        .field("_productPref", &StrawSpawner::_productPref)
        .field("_productDropRange", &StrawSpawner::_productDropRange)
        .field("_boneMid", &StrawSpawner::_boneMid)
        .field("_armatures", &StrawSpawner::_armatures)
        .field("_strawStages", &StrawSpawner::_strawStages)
        .field("_cutParticle", &StrawSpawner::_cutParticle);
    engine::registerComponent<BasePullObjectPicker>("BasePullObjectPicker")
        .field("holdParent", &BasePullObjectPicker::holdParent)
        .field("charPivotPosition", &BasePullObjectPicker::charPivotPosition)
        .field("PullMoveCont", &BasePullObjectPicker::PullMoveCont)
        .field("productStack", &BasePullObjectPicker::productStack);
    engine::registerComponent<PullPickerGrassOut>("PullPickerGrassOut")
        .field("grassOutPart", &PullPickerGrassOut::grassOutPart)
        .field("pullingRange", &PullPickerGrassOut::pullingRange)
        .field("idleRange", &PullPickerGrassOut::idleRange);
    pullObjectFields(engine::registerComponent<JellyLineController>("JellyLineController"))
        .field("ballDropDur", &JellyLineController::ballDropDur)
        .field("lineParent", &JellyLineController::lineParent)
        .field("hidePoint", &JellyLineController::hidePoint)
        .field("swingPart", &JellyLineController::swingPart)
        .field("doughBoneManager", &JellyLineController::doughBoneManager);
    engine::registerComponent<JellyLineDeformer>("JellyLineDeformer")
        .field("rotSpeed", &JellyLineDeformer::rotSpeed)
        .field("followSpeed", &JellyLineDeformer::followSpeed)
        .field("followCurve", &JellyLineDeformer::followCurve)
        .field("baseScale", &JellyLineDeformer::baseScale)
        .field("minScale", &JellyLineDeformer::minScale)
        .field("scaleCurve", &JellyLineDeformer::scaleCurve)
        .field("_targetPoint", &JellyLineDeformer::_targetPoint)
        .field("_startPoint", &JellyLineDeformer::_startPoint)
        .field("pasteBoneAr", &JellyLineDeformer::pasteBoneAr)
        .field("panParticle", &JellyLineDeformer::panParticle)
        .field("maxTextureWeight", &JellyLineDeformer::maxTextureWeight)
        .field("textureSpeed", &JellyLineDeformer::textureSpeed)
        .field("_isWaveActive", &JellyLineDeformer::_isWaveActive)
        .field("frequency", &JellyLineDeformer::frequency)
        .field("magnitude", &JellyLineDeformer::magnitude)
        .field("offset", &JellyLineDeformer::offset);
    engine::registerComponent<JellyLineBone>("JellyLineBone");
    engine::registerComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights)
        .field("textureProperty", &SkinnedMeshRenderer::textureProperty);

    auto pull = engine::registerComponent<AI_PullTask>("AI_PullTask");
    taskFields(pull);
    pull.field("rotatePivot", &AI_PullTask::rotatePivot).field("pullTarget", &AI_PullTask::pullTarget);
    auto cut = engine::registerComponent<AI_StrawCutTask>("AI_StrawCutTask");
    taskFields(cut);
    cut.field("_strawSpawner", &AI_StrawCutTask::_strawSpawner);
}

}  // namespace game
