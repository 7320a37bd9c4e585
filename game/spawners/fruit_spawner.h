#pragma once
// A fruit growing at one spot of a field. While grown it offers its pull task; a harvester
// sticks, walks back, and once the worker is `startDistance` plus `maxPullDistance` away
// (horizontally) the fruit pops out into the worker's hands. The plant then shrinks into the
// soil, moves to another free spot, waits the room's `FruitGrowDelay` and grows again, about
// that delay plus 3 s in all.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/spawners/base_pull_object.h"

namespace engine {
class ParticleBurst;
class NavObstacle;
}  // namespace engine

namespace game {

class AI_PullTask;
class FruitPullDeformer;

class RoomUpgrade;
class SpawnPointManager;

class FruitSpawner : public BasePullObject {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitSpawner>& fields);
    static constexpr float kShrinkDuration = 1.f;
    static constexpr float kGrowDuration = 1.f;

    engine::Handle<engine::NavObstacle> navMeshObstacle;
    engine::Handle<SpawnPointManager> pointManager;  // unset: the first one under the plant's parent
    engine::Handle<engine::GameObject> soilTr;       // the soil mound; its parent turns with the fruit
    engine::Handle<engine::GameObject> pivotTr;      // the visible fruit and its turning pivot
    float startDistance = 0.3f;                      // slack before the pull counts
    engine::Handle<engine::ParticleBurst> partDirt;
    engine::Handle<engine::GameObject> curPoint;  // the spot taken now

    // Pull rate from the fruit pivot: (horizontal distance - startDistance) / max, never below 0.
    float GetCurPullRate() const override;
    engine::Vec3 PivotPosition() const override;
    void OnStickEvent() override;
    void OnReleaseEvent() override;

    // The room's `FruitGrowDelay` upgrade (found above the object on creation unless set);
    // the delay follows its upgrades from now on.
    void setGrowDelayUpgrade(RoomUpgrade& upgrade);
    void RefreshDelay();
    float curSpawnDelay() const { return _curSpawnDelay; }
    AI_PullTask* pullTask() const;

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void ReSpawn();
    void MoveRandomPos();
    void ActivateGrass();
    void ResetFruit();
    void faceAwayFromPicker();
    void setSoilHeading(engine::Quat heading);

    engine::Handle<AI_PullTask> _pullTask;
    engine::Handle<FruitPullDeformer> _fruitDeformer;
    RoomUpgrade* _fruitGrowSpeedUpgrade = nullptr;  // room records live for the run
    float _curSpawnDelay = 0;
};

}  // namespace game
