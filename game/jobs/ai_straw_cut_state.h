#pragma once
// Straw cutting: the closest free straw bed is reserved and walked to; the worker turns to it
// (0.2 s) and cuts at once, then every quarter of the room's `Tools` seconds, each cut landing
// `_attackDelay` after the "Hit" trigger. The beat is kept at any frame length, though a frame
// brings at most one cut (a cut waits for the one before to land). When the bale has landed the worker walks to it,
// takes it and switches to putting it down (AI_PutConveyorState).

#include "engine/assets/field_binder.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/routine/routine.h"
#include "game/ai/ai_state_walk.h"
#include "game/tasks/ai_straw_cut_task.h"

namespace engine {
class Animator;
}

namespace game {

class ProductStack;
class RoomUpgrade;
class StrawSpawner;

class AI_StrawCutState : public AI_StateWalk<AI_StrawCutTask> {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_StrawCutState>& fields);
    static constexpr float kTurnDuration = 0.2f;
    static constexpr float kSickleDuration = 0.2f;
    static constexpr float kSickleScale = 1.2f;
    static constexpr float kCutDelayPerTool = 0.25f;

    engine::Handle<ProductStack> _productStack;  // the worker's hands
    engine::Handle<engine::GameObject> _sickle;
    float _attackDelay = 0.3f;               // from the "Hit" trigger to the cut
    engine::Handle<engine::Animator> _anim;  // the worker's animator below it, when not set

    void onCreate() override;
    void onDestroy() override;
    void OnStateStart() override {}
    void OnStateUpdate() override;
    ProductId GetTargetTaskProductId() override { return ProductId::StrawBale; }
    void OnArrive() override;

    // The room's `Tools` upgrade (found above the worker on creation unless set); the cut
    // delay follows its upgrades from now on.
    void setToolUpgrade(RoomUpgrade& upgrade);
    void RefreshSpeed();
    float curCutDelay() const { return _curCutDelay; }
    bool isArrived() const { return _isArrived; }

private:
    void OnCutEnd(engine::GameObject& product);
    void takeBale(engine::Handle<engine::GameObject> bale);
    engine::Routine cut(engine::Handle<StrawSpawner> spawner);
    StrawSpawner* spawner() const;

    RoomUpgrade* _toolUpgrade = nullptr;  // room records live for the run
    float _curCutDelay = 1;
    double _nextCutTime = 0;
    bool _isArrived = false;
    bool _isCutting = false;
    engine::Handle<StrawSpawner> _subscribed;  // the bed whose onCutEnd this job listens to
};

}  // namespace game
