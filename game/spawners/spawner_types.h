#pragma once
// Binds the spawners, pull objects, pull pickers and soft-body deformers, and the tasks they
// post, for scene and template files; call once at start-up before any file is read, after
// registerRoomSfxTypes (pull sounds name RoomSFX_Id values).
//
// Components: SpawnPointManager, FruitSpawner, FruitPullDeformer, StrawSpawner,
// BasePullObjectPicker, PullPickerGrassOut, JellyLineController, JellyLineDeformer,
// JellyLineBone, SkinnedMeshRenderer, AI_PullTask, AI_StrawCutTask.
// Structs: FloatCurve, BoneData, StrawStage.

namespace game {

void registerSpawnerTypes();

}  // namespace game
