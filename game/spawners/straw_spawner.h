#pragma once
// A straw bed. Each cut shakes the straw and shows the next stage; the cut that passes the
// last stage drops a bale next to the bed (onCutEnd when it has landed) and the straw regrows
// in real time: after max(delay - armatures, 0.2) s the clumps grow back one by one, half a
// second each with half a second between, so the whole regrowth takes about the room's
// `FruitGrowDelay`. The cut task is off from the last cut until the regrowth has ended.

#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "engine/tween/tween_handle.h"
#include "game/spawners/straw_stage.h"

#include <vector>

namespace engine {
class ParticleBurst;
}

namespace game {

class AI_StrawCutTask;

class RoomSFX_Manager;
class RoomUpgrade;

class StrawSpawner : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<StrawSpawner>& fields);
    static constexpr float kArmatureGrowDuration = 0.5f;
    static constexpr float kArmaturePause = 0.5f;
    static constexpr float kMinRespawnDelay = 0.2f;

    engine::Event<engine::GameObject&> onCutEnd;  // a bale has landed

    engine::TemplateRef _productPref;                            // the bale
    engine::Vec2 _productDropRange{1, 2.5f};                     // min and max drop distance
    engine::Handle<engine::GameObject> _boneMid;                 // swayed and shaken
    std::vector<engine::Handle<engine::GameObject>> _armatures;  // clumps that regrow in order
    std::vector<StrawStage> _strawStages;                        // stage i shows after i cuts
    engine::Handle<engine::ParticleBurst> _cutParticle;

    bool CanCutStraw() const;
    void CutStraw(engine::Vec3 cutPos);
    int stageIndex() const { return _stageIndex; }
    // Real seconds from the last cut until the clumps start growing back.
    float respawnWait() const;

    // The room's `FruitGrowDelay` upgrade (found above the object on creation unless set);
    // the delay follows its upgrades from now on.
    void setGrowDelayUpgrade(RoomUpgrade& upgrade);
    void RefreshDelay();
    float curSpawnDelay() const { return _curSpawnDelay; }

    void onCreate() override;
    void onDestroy() override;

private:
    void ShowStage(int index);
    void DropBale();
    void StartRespawnDelay();
    void Regrow();

    engine::Handle<AI_StrawCutTask> _cutTask;
    engine::Handle<RoomSFX_Manager> _manager;
    RoomUpgrade* _fruitGrowSpeedUpgrade = nullptr;  // room records live for the run
    float _curSpawnDelay = 0;
    int _stageIndex = 0;
    engine::Vec3 _boneStartPos{0, 0, 0};
    engine::TweenHandle _shake;
};

}  // namespace game
