/*
 * Cuts straw at a bed on a steady beat, then picks up the finished bale. OnArrive turns the
 * worker, grows the sickle and subscribes to the bed's onCutEnd; OnStateUpdate then starts one cut
 * routine per beat. The bed's event leads through OnCutEnd and a walk to takeBale, which
 * unsubscribes and switches state. `_isArrived` opens the cutting phase, and `_isCutting` keeps
 * cuts from overlapping.
 */
#include "game/jobs/ai_straw_cut_state.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/anim/animator.h"
#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "game/jobs/ai_put_conveyor_state.h"
#include "game/production/product_obj.h"
#include "game/production/product_stack.h"
#include "game/spawners/straw_spawner.h"
#include "game/rooms/room_upgrade.h"
#include "game/rooms_scene/room_upgrade_lookup.h"

namespace game {

void AI_StrawCutState::onCreate() {
    AI_StateWalk<AI_StrawCutTask>::onCreate();
    if (!_anim) _anim = gameObject().getComponentInChildren<engine::Animator>(engine::IncludeInactive::Yes);
    if (!_toolUpgrade)
        if (RoomUpgrade* upgrade = FindRoomUpgrade(gameObject(), RoomUpgradeType::Tools))
            setToolUpgrade(*upgrade);
    RefreshSpeed();
}

void AI_StrawCutState::onDestroy() {
    if (_toolUpgrade) _toolUpgrade->onUpgrade.remove(this, &AI_StrawCutState::RefreshSpeed);
}

void AI_StrawCutState::setToolUpgrade(RoomUpgrade& upgrade) {
    // Without this, a replaced upgrade would go on calling RefreshSpeed, and setting the same one
    // twice would subscribe twice.
    if (_toolUpgrade) _toolUpgrade->onUpgrade.remove(this, &AI_StrawCutState::RefreshSpeed);
    _toolUpgrade = &upgrade;
    upgrade.onUpgrade.add(this, &AI_StrawCutState::RefreshSpeed);
    RefreshSpeed();
}

void AI_StrawCutState::RefreshSpeed() {
    if (!_toolUpgrade) return;
    // A tool value of 4 gives 4 * 0.25 = 1 second between cuts. Without upgrade data the previous
    // delay stays.
    if (const UpgradeData* step = _toolUpgrade->GetCurUpData()) _curCutDelay = step->value * kCutDelayPerTool;
}

StrawSpawner* AI_StrawCutState::spawner() const {
    const AI_StrawCutTask* task = targetTask.get();
    return task ? task->strawSpawner().get() : nullptr;
}

void AI_StrawCutState::OnArrive() {
    StrawSpawner* bed = spawner();
    if (!bed) {
        engine::log::error("AI_StrawCutState reached a straw task without a bed", name());
        FinishTask();
        return;
    }
    engine::Vec3 toBed = bed->transform().position() - transform().position();
    toBed.y = 0;
    // A worker standing on the bed's position keeps its rotation, as there is no direction to turn
    // to.
    const engine::Quat facing =
        glm::length(toBed) < 0.00001f ? transform().rotation() : engine::lookRotation(glm::normalize(toBed));
    const engine::Handle<AI_StrawCutState> self(this);
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        if (engine::GameObject* sickle = _sickle.get()) {
            // Ends a shrink left from an earlier bale, which would otherwise compete with the
            // growth for the same scale.
            tweens->kill(sickle->transform());
            tweens->scale(sickle->transform(), kSickleScale, kSickleDuration);
        }
        // `_isArrived` is set only when the turn completes, so no cut starts while the worker is
        // still turning.
        tweens->rotate(transform(), engine::quatToEuler(facing), kTurnDuration, engine::RotateMode::Fast)
            .onComplete([self] {
                if (AI_StrawCutState* s = self.get()) s->_isArrived = true;
            });
    } else {
        transform().setRotation(facing);
        _isArrived = true;
    }
    // Zero means no beat has begun, so the first cut is due as soon as the worker has turned and
    // the bed allows it.
    _nextCutTime = 0;
    bed->onCutEnd.add(this, &AI_StrawCutState::OnCutEnd);
    // Remembered apart from the target task, so takeBale can unsubscribe even if the task no
    // longer leads to this bed.
    _subscribed = bed;
}

void AI_StrawCutState::OnStateUpdate() {
    AI_StateWalk<AI_StrawCutTask>::OnStateUpdate();
    StrawSpawner* bed = spawner();
    const double now = world().time().time;
    // With a delay of 1 and a cut due at 10.0, a frame at 10.02 cuts and sets the next to 11.0. If
    // that one can only start at 12.5, it is 1.5 late, more than a beat, so the next is set to
    // 13.5.
    if (!_isArrived || _isCutting || !bed || !bed->CanCutStraw() || _nextCutTime > now) return;
    // Cuts keep their beat: a cut that could come only at the first frame after its time does
    // not push the next one back. One that waited longer than a beat starts a new one.
    _nextCutTime = (_nextCutTime > 0 && now - _nextCutTime < _curCutDelay ? _nextCutTime : now) + _curCutDelay;
    if (engine::Animator* anim = _anim.get()) anim->setTrigger("Hit");
    startRoutine(cut(bed));
}

// The bed is held by handle because it may vanish during the wait; the cut is then skipped, but
// `_isCutting` is still cleared. The worker's position is read after the wait, at the moment the
// cut lands.
engine::Routine AI_StrawCutState::cut(engine::Handle<StrawSpawner> bed) {
    _isCutting = true;
    co_await engine::seconds(_attackDelay);
    if (StrawSpawner* s = bed.get()) s->CutStraw(transform().position());
    _isCutting = false;
}

void AI_StrawCutState::OnCutEnd(engine::GameObject& product) {
    if (engine::Tweens* tweens = engine::Tweens::current())
        if (engine::GameObject* sickle = _sickle.get()) {
            tweens->kill(sickle->transform());
            tweens->scale(sickle->transform(), 0.f, kSickleDuration);
        }
    // Closes the cutting phase, or OnStateUpdate could start another cut while the worker walks to
    // the bale.
    _isArrived = false;
    AI_Mover* mover = Mover();
    if (!mover) return;
    mover->WalkToPos(product.transform().position(), [self = engine::Handle<AI_StrawCutState>(this),
                                                      bale = engine::Handle<engine::GameObject>(product)] {
        if (AI_StrawCutState* s = self.get()) s->takeBale(bale);
    });
}

// A missing bale or missing hands is logged, yet the job still unsubscribes and switches state
// rather than staying at the bed.
void AI_StrawCutState::takeBale(engine::Handle<engine::GameObject> bale) {
    ProductObj* product = bale ? bale->getComponent<ProductObj>() : nullptr;
    ProductStack* hands = _productStack.get();
    if (product && hands)
        hands->SetProductObj(*product);
    else
        engine::log::error("AI_StrawCutState could not pick the bale up", name());
    // If this stayed subscribed, a later bale from the same bed would send this worker walking
    // again.
    if (StrawSpawner* bed = _subscribed.get()) bed->onCutEnd.remove(this, &AI_StrawCutState::OnCutEnd);
    _subscribed.reset();
    SwitchState<AI_PutConveyorState>();
}

void AI_StrawCutState::bindFields(engine::FieldBinder<AI_StrawCutState>& fields) {
    fields.field("_productStack", &AI_StrawCutState::_productStack)
        .field("_sickle", &AI_StrawCutState::_sickle)
        .field("_attackDelay", &AI_StrawCutState::_attackDelay)
        .field("_anim", &AI_StrawCutState::_anim);
}

}  // namespace game
