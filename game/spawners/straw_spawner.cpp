/*
 * Runs a straw bed through a cycle of cutting, dropping a bale and regrowing. CutStraw advances
 * _stageIndex; once it passes the last stage, DropBale throws the product and StartRespawnDelay
 * switches the cut task off and schedules Regrow, which resets the stage and switches the task on
 * again when the clumps are up. CanCutStraw reports that task's state, so the task is the gate for
 * the whole cycle. Tween callbacks hold handles instead of pointers, because the bed or the bale
 * may be destroyed before they run.
 */
#include "game/spawners/straw_spawner.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/scene_files/template_ref.h"
#include "engine/log/log.h"
#include "engine/render/particle_burst.h"
#include "engine/tween/tweens.h"
#include "game/tasks/ai_straw_cut_task.h"
#include "game/pools/pool_instantiate.h"
#include "game/core/run_random.h"
#include "game/room_sfx/room_sfx_manager.h"
#include "game/rooms/room_upgrade.h"
#include "game/rooms_scene/room_upgrade_lookup.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kSwayAngle = 5.f;
constexpr float kSwayDuration = 2.5f;
constexpr float kShakeDistance = 0.2f;
constexpr float kShakeDuration = 0.1f;
constexpr float kBaleLift = 0.6f;
constexpr float kBaleJumpHeight = 3.f;
constexpr float kBaleFlightDuration = 0.5f;
}  // namespace

void StrawSpawner::onCreate() {
    // An upgrade set before creation is kept. A room without one is allowed: the delay then stays
    // at 0 and respawnWait falls back to its minimum.
    if (!_fruitGrowSpeedUpgrade)
        if (RoomUpgrade* upgrade =
                FindRoomUpgrade(gameObject(), RoomUpgradeType::FruitGrowDelay, MissingUpgrade::IsAllowed))
            setGrowDelayUpgrade(*upgrade);
    _manager = gameObject().getComponentInParent<RoomSFX_Manager>(engine::IncludeInactive::Yes);
    _cutTask = getComponent<AI_StrawCutTask>();
    if (!_cutTask) engine::log::error("StrawSpawner has no AI_StrawCutTask on its object", name());
    ShowStage(_stageIndex);
    engine::GameObject* bone = _boneMid.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!bone || !tweens) return;
    engine::Transform& b = bone->transform();
    // Taken before any shake has moved the bone; CutStraw returns the bone to this position.
    _boneStartPos = b.position();
    // Three legs of 2.5 s, to 5 degrees, to -5 and back to 0, make a 7.5 s loop that ends where it
    // begins, so repeating it shows no jump. It only rotates the bone, which leaves the position
    // free for the shake.
    tweens->sequence()
        .append(tweens->localRotate(b, engine::Vec3(0, 0, kSwayAngle), kSwayDuration)
                    .setEase(engine::Ease::InOutQuad))
        .append(tweens->localRotate(b, engine::Vec3(0, 0, -kSwayAngle), kSwayDuration)
                    .setEase(engine::Ease::InOutQuad))
        .append(tweens->localRotate(b, engine::Vec3(0, 0, 0), kSwayDuration).setEase(engine::Ease::InOutQuad))
        .setLoops(-1)
        .setTarget(*this);
}

void StrawSpawner::onDestroy() {
    // The upgrade record outlives the bed, so a listener left on it would call into a destroyed
    // component.
    if (_fruitGrowSpeedUpgrade) _fruitGrowSpeedUpgrade->onUpgrade.remove(this, &StrawSpawner::RefreshDelay);
}

void StrawSpawner::setGrowDelayUpgrade(RoomUpgrade& upgrade) {
    // Leaving the previous upgrade first keeps the bed subscribed once, even when the same upgrade
    // is set again.
    if (_fruitGrowSpeedUpgrade) _fruitGrowSpeedUpgrade->onUpgrade.remove(this, &StrawSpawner::RefreshDelay);
    _fruitGrowSpeedUpgrade = &upgrade;
    upgrade.onUpgrade.add(this, &StrawSpawner::RefreshDelay);
    RefreshDelay();
}

void StrawSpawner::RefreshDelay() {
    if (!_fruitGrowSpeedUpgrade) return;
    // Without a current step the last delay stays. A new value counts from the next respawnWait
    // call; a wait already scheduled keeps its length.
    if (const UpgradeData* step = _fruitGrowSpeedUpgrade->GetCurUpData()) _curSpawnDelay = step->value;
}

bool StrawSpawner::CanCutStraw() const {
    const AI_StrawCutTask* task = _cutTask.get();
    return task && task->IsAvailable();
}

void StrawSpawner::ShowStage(int index) {
    // An index equal to the stage count, as after the final cut, matches no stage and so hides
    // them all.
    for (size_t i = 0; i < _strawStages.size(); ++i) _strawStages[i].SetActive(int(i) == index);
}

float StrawSpawner::respawnWait() const {
    // A clump takes a growth and a pause of equal length, 1 s together, hence twice the pause.
    // With three clumps a delay of 10 waits 7 s, while a delay of 2 would give -1 and is raised to
    // 0.2. Changing only one of the two durations breaks this sum.
    return std::max(_curSpawnDelay - 2.f * kArmaturePause * float(_armatures.size()), kMinRespawnDelay);
}

void StrawSpawner::CutStraw(engine::Vec3 cutPos) {
    const engine::Vec3 pos = transform().position();
    engine::Vec3 dir = pos - cutPos;
    // Points from the cut towards the bed, so the straw leans away from the cutter. A cut at the
    // bed's own position gives a zero vector, hence no shake, instead of a division by zero.
    dir = glm::length(dir) < 0.00001f ? engine::Vec3(0) : glm::normalize(dir);

    engine::Tweens* tweens = engine::Tweens::current();
    if (engine::GameObject* bone = _boneMid.get(); bone && tweens) {
        // The new move is relative to where the bone is now, so a shake still running is finished
        // first; otherwise quick cuts would start from a displaced bone.
        _shake.complete();
        const engine::Handle<StrawSpawner> self(this);
        // Two yoyo loops go 0.2 units out and back, 0.1 s each way. The callback then writes the
        // exact start position, so rounding can't build up over many cuts.
        _shake = tweens->move(bone->transform(), dir * kShakeDistance, kShakeDuration)
                     .setRelative()
                     .setEase(engine::Ease::InOutQuad)
                     .setLoops(2, engine::LoopType::Yoyo)
                     .onComplete([self] {
                         if (StrawSpawner* s = self.get())
                             if (engine::GameObject* b = s->_boneMid.get())
                                 b->transform().setPosition(s->_boneStartPos);
                     });
    }

    ++_stageIndex;
    ShowStage(_stageIndex);
    if (engine::ParticleBurst* particle = _cutParticle.get()) particle->play();
    if (RoomSFX_Manager* sound = _manager.get()) sound->PlaySFX_AtPos(RoomSFX_Id::StrawCut, pos);
    // With three stages, the first two cuts show stages 1 and 2; the third sets the index to 3 and
    // ends the round.
    if (_stageIndex < int(_strawStages.size())) return;
    DropBale();
    StartRespawnDelay();
}

void StrawSpawner::DropBale() {
    const engine::GameObject* prf = _productPref.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (!prf) {
        engine::log::error("StrawSpawner has no bale template", name());
        return;
    }
    const engine::Vec3 pos = transform().position();
    engine::GameObject& bale = PoolInstantiate(*prf, pos, engine::Quat(1, 0, 0, 0));
    const engine::Vec2 circle = RandomInsideUnitCircle();
    const float distance = RandomRange(_productDropRange.x, _productDropRange.y);
    // The circle's y becomes the world z, which spreads the bales over the ground plane.
    const engine::Vec3 landing =
        pos + engine::Vec3(circle.x * distance, 0, circle.y * distance) + engine::upAxis() * kBaleLift;
    const engine::Handle<StrawSpawner> self(this);
    const engine::Handle<engine::GameObject> baleHandle(bale);
    auto landed = [self, baleHandle] {
        StrawSpawner* s = self.get();
        engine::GameObject* b = baleHandle.get();
        if (s && b) s->onCutEnd.invoke(*b);
    };
    // With no tweens the bale is placed and reported at once, so onCutEnd listeners hear of it
    // either way.
    if (!tweens) {
        bale.transform().setPosition(landing);
        landed();
        return;
    }
    const float turn = float(RandomInt(0, 359));
    // The turn lasts as long as the jump, so the bale stops spinning as it lands.
    tweens->rotate(bale.transform(), engine::Vec3(0, turn, 0), kBaleFlightDuration,
                   engine::RotateMode::WorldAxisAdd);
    tweens->jump(bale.transform(), landing, kBaleJumpHeight, 1, kBaleFlightDuration).onComplete(landed);
}

void StrawSpawner::StartRespawnDelay() {
    // Switched off before the wait starts, so no cut is offered on a bed with no stage left.
    if (AI_StrawCutTask* task = _cutTask.get()) task->SetAvailable(false);
    engine::Tweens* tweens = engine::Tweens::current();
    const engine::Handle<StrawSpawner> self(this);
    if (!tweens) return;
    tweens
        ->delayedCall(
            respawnWait(),
            [self] {
                if (StrawSpawner* s = self.get()) s->Regrow();
            },
            engine::TimeMode::Real)
        .setTarget(*this);
}

void StrawSpawner::Regrow() {
    _stageIndex = 0;
    ShowStage(0);
    engine::Tweens* tweens = engine::Tweens::current();
    const engine::Handle<StrawSpawner> self(this);
    engine::Sequence grow = tweens->sequence();
    // Each clump is flattened now, in the same call that shows stage 0, though the sequence raises
    // them one after another. Killing its old tweens first keeps them from fighting the new scale.
    for (const auto& armature : _armatures) {
        engine::GameObject* a = armature.get();
        if (!a) continue;
        tweens->kill(a->transform());
        a->transform().setLocalScale(engine::Vec3(1, 0, 1));
        grow.append(tweens->scale(a->transform(), engine::Vec3(1, 1, 1), kArmatureGrowDuration)
                        .setEase(engine::Ease::OutBounce))
            .appendInterval(kArmaturePause);
    }
    // The pause after the last clump belongs to the sequence, so cutting reopens half a second
    // after that clump is full.
    grow.setTimeMode(engine::TimeMode::Real).setTarget(*this).onComplete([self] {
        if (StrawSpawner* s = self.get())
            if (AI_StrawCutTask* task = s->_cutTask.get()) task->SetAvailable(true);
    });
}

void StrawSpawner::bindFields(engine::FieldBinder<StrawSpawner>& fields) {
    fields.field("_productPref", &StrawSpawner::_productPref)
        .field("_productDropRange", &StrawSpawner::_productDropRange)
        .field("_boneMid", &StrawSpawner::_boneMid)
        .field("_armatures", &StrawSpawner::_armatures)
        .field("_strawStages", &StrawSpawner::_strawStages)
        .field("_cutParticle", &StrawSpawner::_cutParticle);
}

// Defined here, beside the bed it names: a handle field needs its target's full type.
void AI_StrawCutTask::bindFields(engine::FieldBinder<AI_StrawCutTask>& fields) {
    bindTaskFields(fields);
    fields.field("_strawSpawner", &AI_StrawCutTask::_strawSpawner);
}

}  // namespace game
