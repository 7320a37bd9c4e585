/*
 * Implements the machines that depart from the basic converter cycle. Animation events and the
 * end-of-clip call drive them: events move props or change looks, and ANM_OnAnimationFinish leads
 * to SpawnProduct, directly or after further steps. Motion runs through the shared tween runner,
 * and where none exists the end state is set at once so that a cycle still completes. Delayed
 * callbacks hold handles instead of raw pointers and look their objects up again, because a
 * machine, worker or prop may be gone by the time they run.
 */
#include "game/machines/product_converter_variants.h"

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_instantiate.h"
#include "game/pools/pool_obj.h"
#include "game/production/fruit_skin_manager.h"
#include "game/production/fruit_skin_mixer.h"
#include "game/production/timer.h"
#include "game/spawners/jelly_line.h"

#include <functional>
#include <utility>

namespace game {
namespace {

// Turns `t` to `rotation` and jumps it to `position` (height 1, one jump) in `seconds`, then
// runs `onArrived`; at once without a tween runner.
void jumpTo(engine::Transform& t, engine::Vec3 position, engine::Quat rotation, float seconds,
            std::function<void()> onArrived) {
    engine::Tweens* tweens = engine::Tweens::current();
    // In this branch the callback runs before jumpTo returns, so callers must have their own state
    // ready before the call.
    if (!tweens) {
        t.setPositionAndRotation(position, rotation);
        if (onArrived) onArrived();
        return;
    }
    // Rotation and jump run side by side for the same time. Only the jump carries the callback, so
    // it fires once per call.
    tweens->rotate(t, rotation, seconds);
    auto jump = tweens->jump(t, position, ProductConverterBase::kJumpInHeight, 1, seconds);
    if (onArrived) jump.onComplete(std::move(onArrived));
}

// Switches the children only; the parent keeps its own active flag, which callers set separately.
void setChildrenActive(engine::GameObject* parent, bool active) {
    if (!parent) return;
    for (size_t i = 0; i < parent->childCount(); ++i) parent->child(i).setActive(active);
}

// Gives null for a missing parent or an index out of range: with 4 children, 0 to 3 are valid and
// 4 gives null. The negative test comes before the cast, which would turn -1 into a huge number.
engine::GameObject* childAt(engine::GameObject* parent, int index) {
    if (!parent || index < 0 || size_t(index) >= parent->childCount()) return nullptr;
    return &parent->child(size_t(index));
}

// The cast gives null for a null product or one of another class, so such outputs are left
// unchanged.
void showCoating(ProductObj* product, int index) {
    if (auto* bar = dynamic_cast<ProductObjDipedChocolate*>(product)) bar->ActivateDibedObj(index);
}

}  // namespace

// ---- Mixer --------------------------------------------------------------------------------

void ProductConverterMixer::onCreate() {
    ProductConverterBase::onCreate();
    // Inactive children are searched too, so a line that is hidden at creation is still found.
    _lineController = gameObject().getComponentInChildren<JellyLineController>(engine::IncludeInactive::Yes);
    _skinMixer = getComponent<FruitSkinMixer>();
}

void ProductConverterMixer::ANM_TriggerCustomEvent(std::string_view eventKey) {
    ProductConverterBase::ANM_TriggerCustomEvent(eventKey);
    if (eventKey == "0")
        if (FruitSkinMixer* mix = _skinMixer.get()) mix->ActivateLayer();
}

void ProductConverterMixer::ANM_OnAnimationFinish() {
    engine::Tweens* tweens = engine::Tweens::current();
    JellyLineController* line = _lineController.get();
    // The pull needs a runner for the delay, a line and a worker. If one of them is missing, the
    // product is made now so that the cycle does not hang.
    if (!tweens || !line || !CurConverterWorker()) {
        SpawnProduct();
        return;
    }
    // The new sequence takes this transform as its id, the same key used for the kill, so a
    // sequence still pending from an earlier finish is dropped before it can pull as well.
    tweens->kill(transform());
    const engine::Handle<ProductConverterMixer> self(this);
    tweens->sequence()
        .setId(transform())
        .appendCallback([self] {
            if (ProductConverterMixer* m = self.get())
                if (JellyLineController* l = m->_lineController.get()) l->Swing();
        })
        .appendInterval(kPullDelay)
        .appendCallback([self] {
            if (ProductConverterMixer* m = self.get()) m->pullLine();
        });
}

void ProductConverterMixer::pullLine() {
    ProductConverterWorker* worker = CurConverterWorker();
    // The worker was checked before the delay but may have left during it, so it is looked up
    // again.
    if (!worker) {
        SpawnProduct();
        return;
    }
    const engine::GameObject* stand = pullPos.get();
    const engine::Vec3 target = stand ? stand->transform().position() : transform().position();
    const engine::Handle<ProductConverterMixer> self(this);
    // The walk takes time as well, so machine, worker and line are all fetched afresh on arrival.
    // SpawnProduct then runs from the finish callback once the pull is done.
    worker->WalkToPos(target, [self] {
        ProductConverterMixer* m = self.get();
        if (!m) return;
        ProductConverterWorker* w = m->CurConverterWorker();
        JellyLineController* l = m->_lineController.get();
        const auto finish = [self] {
            if (ProductConverterMixer* mixer = self.get()) mixer->SpawnProduct();
        };
        // A false result from PullObj is taken to mean that finish will not be called, so the
        // output is made here instead.
        if (!w || !l || !w->PullObj(*l, finish)) {
            engine::log::error("The mixer's line could not be pulled; the output is made at once", m->name());
            m->SpawnProduct();
        }
    });
}

engine::Transform& ProductConverterMixer::GetProductOutPos() {
    if (engine::Component* worker = CurWorker()) return worker->transform();
    return ProductConverterBase::GetProductOutPos();
}

// ---- Dipper -------------------------------------------------------------------------------

void ProductConverterDipper::RefreshConvertDur() {
    // Speed is clip length times CandyCount over the duration. With a 1 s clip and 8 s of
    // production it is 1 * 4 / 8 = 0.5, so each dip lasts 2 s and four dips fill the 8 s. A zero
    // duration or length leaves the speed as it was, which also avoids dividing by zero.
    engine::Animator* anim = Animator();
    if (!anim || !toolUpgrade) return;
    const float duration = ProductionDur();
    const float length = clipLength();
    if (duration > 0 && length > 0) anim->setFloat(SpeedAnimKey, length * float(CandyCount) / duration);
}

void ProductConverterDipper::StartConvert(engine::Component* worker, ProductObj& productObj,
                                          OnProductReady onProductReady) {
    // The cycle is opened with BeginCycle and not with the base StartConvert, since the clip must
    // wait until the first candy has reached the arm. The undipped candies are switched on and the
    // dipped ones off before the input lands, so the trays are right when onInputArrived shows
    // them.
    BeginCycle(worker, std::move(onProductReady));
    engine::GameObject* in = productInPos.get();
    setChildrenActive(in, true);
    setChildrenActive(productOutPos.get(), false);
    engine::Transform& t = productObj.transform();
    // Motion left over from carrying the product would pull against the jump, so it is stopped
    // first.
    killTransformTweens(t);
    engine::Transform& target = in ? in->transform() : transform();
    jumpTo(t, target.position(), target.rotation(), kJumpInSeconds,
           [self = engine::Handle<ProductConverterDipper>(this),
            product = engine::Handle<ProductObj>(productObj)] {
               if (ProductConverterDipper* d = self.get()) d->onInputArrived(product);
           });
}

void ProductConverterDipper::onInputArrived(engine::Handle<ProductObj> product) {
    ProductObj* input = product.get();
    // The skin must be copied before the input goes back to its pool below, as the object is not
    // ours to read after that. If the input has vanished, the machine keeps its present skin and
    // the dips go on.
    if (FruitSkinManager* own = SkinManager())
        if (const FruitSkinManager* inputSkin = input ? input->SkinManager() : nullptr)
            own->SetSkin(inputSkin->CurFruitId(), inputSkin->CurGoldenObjState());
    if (input) PoolDestroy(input->gameObject());
    if (engine::GameObject* in = productInPos.get()) in->setActive(true);
    if (engine::GameObject* out = productOutPos.get()) out->setActive(true);
    bringCandy(_curCandyCount, true);
}

// The dummy in the arm stands in for the tray candy: the real one jumps to the arm, is hidden
// there, and the dummy appears in its place.
void ProductConverterDipper::bringCandy(int index, bool firstDip) {
    engine::GameObject* candy = childAt(productInPos.get(), index);
    engine::GameObject* arm = robotDummyCandy.get();
    const auto startDip = [self = engine::Handle<ProductConverterDipper>(this), firstDip] {
        ProductConverterDipper* d = self.get();
        if (!d) return;
        if (engine::Animator* anim = d->Animator()) anim->setTrigger(StartAnimKey);
        // One timer covers all the dips, so only the first starts it. For 8 s of production it
        // runs 8.5 s.
        if (firstDip)
            if (game::Timer* fill = d->ConvertTimer()) fill->StartTimer(d->ProductionDur() + kTimerExtra);
    };
    // Without a candy or an arm there is nothing to move, but the dip must still start, because
    // only the end of its clip carries the cycle forward.
    if (!candy || !arm) {
        if (arm) arm->setActive(true);
        startDip();
        return;
    }
    engine::Transform& t = candy->transform();
    // The tray place is noted before the jump and restored once the candy is hidden, so the next
    // cycle finds it there when StartConvert switches the children on again.
    const engine::Vec3 home = t.position();
    const engine::Quat homeRot = t.rotation();
    jumpTo(t, arm->transform().position(), arm->transform().rotation(), kJumpInSeconds,
           [candyHandle = engine::Handle<engine::GameObject>(*candy),
            armHandle = engine::Handle<engine::GameObject>(*arm), home, homeRot, startDip] {
               if (engine::GameObject* c = candyHandle.get()) {
                   c->setActive(false);
                   c->transform().setPositionAndRotation(home, homeRot);
               }
               if (engine::GameObject* a = armHandle.get()) a->setActive(true);
               startDip();
           });
}

void ProductConverterDipper::ANM_TriggerCustomEvent(std::string_view eventKey) {
    ProductConverterBase::ANM_TriggerCustomEvent(eventKey);
    if (eventKey == CandyDipFinished) ANM_AfterCandyDipped();
}

void ProductConverterDipper::ANM_AfterCandyDipped() {
    // The counter still names the candy just dipped, because ANM_OnAnimationFinish raises it. The
    // clip must therefore send CandyDipFinished before it ends.
    engine::GameObject* target = childAt(productOutPos.get(), _curCandyCount);
    engine::GameObject* arm = robotDummyCandy.get();
    if (arm) arm->setActive(false);
    if (!target) return;
    engine::Transform& t = target->transform();
    // The tray place is read before the candy is moved to the arm's pose; read afterwards, it
    // would make the jump end where it began.
    const engine::Vec3 home = t.position();
    const engine::Quat homeRot = t.rotation();
    if (arm) t.setPositionAndRotation(arm->transform().position(), arm->transform().rotation());
    target->setActive(true);
    jumpTo(t, home, homeRot, kJumpInSeconds, {});
}

void ProductConverterDipper::ANM_OnAnimationFinish() {
    // The counter holds finished dips and is also the index of the next candy. Starting from 0,
    // the first three finishes give 1, 2 and 3 and bring those candies; the fourth gives 4, which
    // ends the cycle.
    const int dipped = _curCandyCount + 1;
    _curCandyCount = dipped;
    if (dipped >= CandyCount) {
        // Reset before SpawnProduct, so that anything it calls already sees a machine ready for
        // candy 0. StartConvert relies on this and does not clear the counter itself.
        _curCandyCount = 0;
        SpawnProduct();
        if (engine::GameObject* out = productOutPos.get()) out->setActive(false);
        if (engine::GameObject* in = productInPos.get()) in->setActive(false);
        return;
    }
    bringCandy(dipped, false);
}

// ---- Chocolate dipper ---------------------------------------------------------------------

void ProductConverterChocolateDipper::onCreate() {
    ProductConverterBase::onCreate();
    // An index that matches no entry hides all the visuals.
    for (size_t i = 0; i < _dipperEffectObjs.size(); ++i)
        if (engine::GameObject* visual = _dipperEffectObjs[i].get())
            visual->setActive(int(i) == _dipperEffectIndex);
}

void ProductConverterChocolateDipper::moveDummyTo(engine::GameObject* parent) {
    ProductObjDipedChocolate* bar = _dummyChocolate.get();
    if (!bar || !parent) return;
    engine::Transform& t = bar->transform();
    // Keeping the world position stops the bar from jumping when its parent changes; the tweens
    // then bring its local offset and rotation to zero.
    bar->gameObject().setParent(parent, engine::KeepWorldPosition::Yes);
    engine::Tweens* tweens = engine::Tweens::current();
    if (!tweens) {
        t.setLocalPosition(engine::Vec3(0));
        t.setLocalEulerAngles(engine::Vec3(0));
        return;
    }
    // A move still under way aims at the origin of the former parent, so it is ended before the
    // new one starts.
    tweens->kill(t);
    tweens->localMove(t, engine::Vec3(0), kBarMoveDuration);
    tweens->localRotate(t, engine::Quat(1, 0, 0, 0), kBarMoveDuration);
}

void ProductConverterChocolateDipper::OnProductIn() {
    ProductObjDipedChocolate* bar = _dummyChocolate.get();
    if (!bar) return;
    engine::Transform& t = bar->transform();
    // The same bar serves each cycle, so it is first put back at the input without a coating and
    // only then sent to the hand.
    bar->gameObject().setParent(productInPos.get(), engine::KeepWorldPosition::No);
    t.setLocalPosition(engine::Vec3(0));
    t.setLocalEulerAngles(engine::Vec3(0));
    bar->gameObject().setActive(true);
    bar->ActivateDibedObj(ProductObjDipedChocolate::kNoCoating);
    moveDummyTo(_ropotHandPos.get());
}

void ProductConverterChocolateDipper::ANM_TriggerCustomEvent(std::string_view eventKey) {
    ProductConverterBase::ANM_TriggerCustomEvent(eventKey);
    // Despite its name, this event is what makes the coating appear on the dummy bar.
    if (eventKey == StartDipperSFX) {
        if (ProductObjDipedChocolate* bar = _dummyChocolate.get()) bar->ActivateDibedObj(_dipperEffectIndex);
    } else if (eventKey == DipFinished) {
        moveDummyTo(productOutPos.get());
    }
}

void ProductConverterChocolateDipper::ANM_OnAnimationFinish() {
    if (ProductObjDipedChocolate* bar = _dummyChocolate.get()) bar->gameObject().setActive(false);
    SpawnProduct();
    // NewProduct is read after SpawnProduct, as the coating belongs on the bar just made.
    showCoating(NewProduct(), _dipperEffectIndex);
}

// ---- Chocolate packager -------------------------------------------------------------------

void ProductConverterChocolatePackager::StartConvert(engine::Component* worker, ProductObj& productObj,
                                                     OnProductReady onProductReady) {
    // The coating is read before the base cycle takes over the input, and kept in _skinIndex
    // because the output needs it when the clip ends. With index 1 only the second box look is
    // shown.
    _skinIndex = CoatingOf(productObj);
    for (size_t i = 0; i < _chocolateSkis.size(); ++i) _chocolateSkis[i].SetActive(int(i) == _skinIndex);
    ProductConverterBase::StartConvert(worker, productObj, std::move(onProductReady));
}

void ProductConverterChocolatePackager::ANM_OnAnimationFinish() {
    SpawnProduct();
    showCoating(NewProduct(), _skinIndex);
}

// ---- Cow ----------------------------------------------------------------------------------

void ProductConverterCow::setMilking(bool milking) const {
    // Drives the animator of the worker, not that of the machine, and does nothing when either is
    // absent.
    if (ProductConverterWorker* worker = CurConverterWorker())
        if (engine::Animator* anim = worker->WorkerAnimator()) anim->setBool(Milking, milking);
}

void ProductConverterCow::ANM_TriggerCustomEvent(std::string_view eventKey) {
    ProductConverterBase::ANM_TriggerCustomEvent(eventKey);
    engine::GameObject* pile = straw.get();
    engine::Tweens* tweens = engine::Tweens::current();
    if (eventKey == StrawAdded) {
        if (pile && tweens) tweens->scale(pile->transform(), 1.f, kStrawAddDuration);
        if (pile && !tweens) pile->transform().setLocalScale(engine::Vec3(1));
    } else if (eventKey == StartMilk) {
        // Set before the check for the pile, so the worker milks even at a cow without one.
        setMilking(true);
        if (!pile) return;
        engine::Vec3 eaten = pile->transform().localScale();
        // Only z shrinks: a pile at (1, 1, 1) goes evenly to (1, 1, 0) over the production time.
        // The next StrawAdded event brings it back to full size.
        eaten.z = 0;
        if (tweens)
            tweens->scale(pile->transform(), eaten, ProductionDur()).setEase(engine::Ease::Linear);
        else
            pile->transform().setLocalScale(eaten);
    }
}

void ProductConverterCow::ANM_OnAnimationFinish() {
    // Cleared before the output is made, while the worker who was milking is still the one looked
    // up.
    setMilking(false);
    SpawnProduct();
}

}  // namespace game
