/*
 * Grows a fruit at a spawn point, lets a worker pull it and regrows it elsewhere. While pulled,
 * the fruit bends towards the hand and turns away from the picker. Release starts ReSpawn, whose
 * tween sequence shrinks the soil, moves the spawner, waits out the grow delay, and grows first
 * the soil and then the fruit. The pull task is made unavailable when a picker attaches and
 * becomes available again when that sequence completes.
 */
#include "game/spawners/fruit_spawner.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/scene_files/template_ref.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"  // nav_obstacle.h reads a Handle<NavSurface> inline
#include "engine/render/particle_burst.h"
#include "engine/tween/tweens.h"
#include "game/tasks/ai_pull_task.h"
#include "game/spawners/fruit_pull_deformer.h"
#include "game/spawners/pull_picker.h"
#include "game/spawners/spawn_point_manager.h"
#include "game/rooms/room_upgrade.h"
#include "game/rooms_scene/room_upgrade_lookup.h"

#include <algorithm>

namespace game {
namespace {
// Turns a direction into a rotation about the vertical axis by dropping its height. A direction
// with no horizontal part cannot be normalized and gives the identity rotation.
engine::Quat headingOf(engine::Vec3 dir) {
    dir.y = 0;
    if (glm::length(dir) < 0.00001f) return engine::Quat(1, 0, 0, 0);
    return engine::lookRotation(glm::normalize(dir));
}
}  // namespace

void FruitSpawner::onCreate() {
    BasePullObject::onCreate();
    // An upgrade set before creation is kept. Finding none is allowed, and the delay then keeps
    // its initial value.
    if (!_fruitGrowSpeedUpgrade)
        if (RoomUpgrade* upgrade =
                FindRoomUpgrade(gameObject(), RoomUpgradeType::FruitGrowDelay, MissingUpgrade::IsAllowed))
            setGrowDelayUpgrade(*upgrade);
    if (!pointManager)
        if (engine::GameObject* parent = gameObject().parent())
            pointManager = parent->getComponentInChildren<SpawnPointManager>(engine::IncludeInactive::Yes);
    _pullTask = getComponent<AI_PullTask>();
    if (AI_PullTask* task = _pullTask.get())
        task->SetPullObject(*this);
    else
        engine::log::error("FruitSpawner has no AI_PullTask on its object", name());
    _fruitDeformer = getComponent<FruitPullDeformer>();
    if (FruitPullDeformer* deformer = _fruitDeformer.get()) deformer->Init();
}

void FruitSpawner::onDestroy() {
    if (_fruitGrowSpeedUpgrade) _fruitGrowSpeedUpgrade->onUpgrade.remove(this, &FruitSpawner::RefreshDelay);
}

void FruitSpawner::setGrowDelayUpgrade(RoomUpgrade& upgrade) {
    // onDestroy unsubscribes from the current upgrade alone, so the previous one has to be dropped
    // here before the pointer is replaced.
    if (_fruitGrowSpeedUpgrade) _fruitGrowSpeedUpgrade->onUpgrade.remove(this, &FruitSpawner::RefreshDelay);
    _fruitGrowSpeedUpgrade = &upgrade;
    upgrade.onUpgrade.add(this, &FruitSpawner::RefreshDelay);
    RefreshDelay();
}

void FruitSpawner::RefreshDelay() {
    if (!_fruitGrowSpeedUpgrade) return;
    if (const UpgradeData* step = _fruitGrowSpeedUpgrade->GetCurUpData()) _curSpawnDelay = step->value;
}

void FruitSpawner::onFirstFrame() {
    // Without a point manager or a spot to give, the spawner stays where it was placed.
    if (SpawnPointManager* points = pointManager.get())
        if (engine::GameObject* spot = points->GetSpawnPoint()) {
            curPoint = spot;
            transform().setPosition(spot->transform().position());
        }
    // Runs after the move, so that the task updates from the spawner's new place.
    if (AI_PullTask* task = _pullTask.get()) task->UpdatePulllPos();
}

engine::Vec3 FruitSpawner::PivotPosition() const {
    engine::GameObject* pivot = pivotTr.get();
    return pivot ? pivot->transform().position() : transform().position();
}

float FruitSpawner::GetCurPullRate() const {
    const BasePullObjectPicker* picker = _attachedPullCont.get();
    const float maxDistance = GetMaxPullDistance();
    if (!picker) return 0.f;
    if (maxDistance <= 0.f) return 1.f;  // nothing to pull over: complete at once
    // Progress is measured from the pivot and not from the summed steps the base class prefers.
    // With startDistance 1 and a maximum of 2, a picker 1.5 away gives 0.25; one nearer than
    // startDistance would give a negative rate, which is held at 0.
    const float pulled = HorizontalDistance(PivotPosition(), picker->transform().position()) - startDistance;
    return std::max(0.f, pulled / maxDistance);
}

void FruitSpawner::onUpdate() {
    // The base update may end the pull and start the regrowth. The test that follows then sees
    // IsPulling cleared and leaves the released fruit alone.
    BasePullObject::onUpdate();
    if (!IsPulling || !_attachedPullCont) return;
    if (FruitPullDeformer* deformer = _fruitDeformer.get()) deformer->UpdateDeform(GetCurPullRate());
    faceAwayFromPicker();
}

void FruitSpawner::OnStickEvent() {
    // Withdraws the fruit as soon as a picker attaches; the end of the regrowth offers it again.
    if (AI_PullTask* task = _pullTask.get()) task->SetAvailable(false);
    if (BasePullObjectPicker* picker = _attachedPullCont.get())
        if (engine::Transform* hand = picker->HoldParent())
            if (FruitPullDeformer* deformer = _fruitDeformer.get()) deformer->OnStick(*hand);
    faceAwayFromPicker();
}

void FruitSpawner::faceAwayFromPicker() {
    BasePullObjectPicker* picker = _attachedPullCont.get();
    engine::GameObject* pivot = pivotTr.get();
    if (!picker || !pivot) return;
    // The heading runs from the picker to the pivot, and the soil gets the same one so that both
    // turn together.
    const engine::Quat heading = headingOf(pivot->transform().position() - picker->transform().position());
    pivot->transform().setRotation(heading);
    setSoilHeading(heading);
}

void FruitSpawner::setSoilHeading(engine::Quat heading) {
    // The soil's parent is turned, not the soil itself, whose own local rotation is kept.
    if (engine::GameObject* soil = soilTr.get())
        if (engine::GameObject* soilParent = soil->parent()) soilParent->transform().setRotation(heading);
}

void FruitSpawner::OnReleaseEvent() {
    ReSpawn();
    if (FruitPullDeformer* deformer = _fruitDeformer.get()) deformer->ResetDeform(true);
    if (engine::GameObject* pivot = pivotTr.get()) {
        // The pivot is straightened first, because the soil's heading is then read from the
        // pivot's new forward direction.
        pivot->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
        setSoilHeading(headingOf(pivot->transform().forward()));
    }
    if (engine::ParticleBurst* dirt = partDirt.get()) dirt->play();
}

void FruitSpawner::ReSpawn() {
    engine::GameObject* pivot = pivotTr.get();
    // The fruit is hidden and withdrawn before the checks below, so both also hold when the
    // regrowth cannot start.
    if (pivot) pivot->setActive(false);
    if (AI_PullTask* task = _pullTask.get()) task->SetAvailable(false);
    engine::Tweens* tweens = engine::Tweens::current();
    engine::GameObject* soil = soilTr.get();
    // The callbacks run later and hold a handle instead of this, so they do nothing once the
    // spawner is gone.
    const engine::Handle<FruitSpawner> self(this);
    if (!tweens || !soil || !pivot) {
        engine::log::error("FruitSpawner cannot regrow without tweens, soil and pivot", name());
        return;
    }
    engine::Transform& soilT = soil->transform();
    // The scale read here is the one the soil grows back to, so the soil has to be at full size
    // when the regrowth starts. The pivot needs no such value, as it grows back to 1.
    const engine::Vec3 soilScale = soilT.localScale();
    tweens->kill(soilT);
    tweens->kill(pivot->transform());
    // The steps run strictly one after another, so the whole regrowth lasts kShrinkDuration +
    // _curSpawnDelay + 2 * kGrowDuration. The delay is read while the sequence is built; an
    // upgrade bought during a regrowth counts from the next one.
    engine::Sequence regrow = tweens->sequence();
    regrow.append(tweens->scale(soilT, 0.f, kShrinkDuration).setEase(engine::Ease::InBounce))
        .appendCallback([self] {
            if (FruitSpawner* s = self.get()) s->MoveRandomPos();
        })
        .appendInterval(_curSpawnDelay)
        .appendCallback([self] {
            if (FruitSpawner* s = self.get()) s->ActivateGrass();
        })
        .append(tweens->scale(soilT, soilScale, kGrowDuration).setEase(engine::Ease::OutBounce))
        .appendCallback([self] {
            if (FruitSpawner* s = self.get()) s->ResetFruit();
        })
        .append(tweens->scale(pivot->transform(), 1.f, kGrowDuration).setEase(engine::Ease::OutBounce))
        .setTarget(*this)
        .onComplete([self] {
            // Offered again only after the fruit has reached full size, so no pull is offered on
            // one still growing.
            if (FruitSpawner* s = self.get())
                if (AI_PullTask* task = s->_pullTask.get()) task->SetAvailable(true);
        });
}

void FruitSpawner::MoveRandomPos() {
    // The obstacle stays off from before the move until ResetFruit, so an empty spot does not
    // block paths during the wait.
    if (engine::NavObstacle* obstacle = navMeshObstacle.get()) obstacle->setEnabled(false);
    SpawnPointManager* points = pointManager.get();
    if (!points) return;
    // The old point is given back before a new one is requested, so the manager can count it among
    // the free ones.
    if (engine::GameObject* old = curPoint.get()) points->FreeSpawnPoint(*old);
    if (engine::GameObject* spot = points->GetSpawnPoint()) {
        curPoint = spot;
        transform().setPosition(spot->transform().position());
    }
}

// Runs after the move and the grow delay, so the task learns the new place before the soil starts
// growing.
void FruitSpawner::ActivateGrass() {
    if (AI_PullTask* task = _pullTask.get()) task->UpdatePulllPos();
}

void FruitSpawner::ResetFruit() {
    if (engine::NavObstacle* obstacle = navMeshObstacle.get()) obstacle->setEnabled(true);
    if (engine::GameObject* pivot = pivotTr.get()) {
        // Scaled to nothing before it is shown, so the fruit does not flash at its old size before
        // the sequence grows it.
        pivot->transform().setLocalScale(engine::Vec3(0));
        pivot->setActive(true);
    }
}

AI_PullTask* FruitSpawner::pullTask() const { return _pullTask.get(); }

void FruitSpawner::bindFields(engine::FieldBinder<FruitSpawner>& fields) {
    // Binds the fields shared by pull objects first, then the ones of this kind.
    bindPullObjectFields(fields);
    fields.field("navMeshObstacle", &FruitSpawner::navMeshObstacle)
        .field("pointManager", &FruitSpawner::pointManager)
        .field("soilTr", &FruitSpawner::soilTr)
        .field("pivotTr", &FruitSpawner::pivotTr)
        .field("startDistance", &FruitSpawner::startDistance)
        .field("partDirt", &FruitSpawner::partDirt);
}

}  // namespace game
