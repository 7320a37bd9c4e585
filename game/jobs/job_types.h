#pragma once
// Binds the worker jobs, the convert task and the worker's AI components for scene and
// template files; call once at start-up, after registerSpawnerTypes.
//
// Components: AI_PullProductState, AI_StrawCutState, AI_ConvertProductState,
// AI_ChocolateMixingState, AI_GetConveyorState, AI_PutConveyorState, AI_WonderAround,
// AI_PullMoveCont, AIStackController, AI_ConvertProductTask, and, unless registered already,
// AI_TaskManager, AI_StateManager, AI_Mover and AI_SleepController.

namespace game {

void registerJobTypes();

}  // namespace game
