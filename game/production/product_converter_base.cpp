/*
 * Runs a machine's work cycle, from taking a product in to handing the finished one over.
 * StartConvert or StartConvertWithoutInput stores the worker and the callback, onProductArrived
 * starts the work clip and the fill timer, and an animation event later leads to SpawnProduct,
 * which creates the output and calls back. The Tools upgrade sets the duration, applied as a speed
 * value on the animator. The skin passes from the input to the machine and from the machine to the
 * output.
 */
#include "game/production/product_converter_base.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/record_ref.h"
#include "engine/assets/record_types.h"
#include "engine/component_registry/handle_codec.h"
#include "game/rooms_scene/room_upgrade_lookup.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/tween/tweens.h"
#include "game/pools/pool_instantiate.h"
#include "game/rooms_scene/room.h"
#include "game/rooms/room_upgrade.h"

namespace game {

const int ProductConverterBase::StartAnimKey = engine::Animator::hash("Start");
const int ProductConverterBase::SpeedAnimKey = engine::Animator::hash("Speed");

void ProductConverterBase::onCreate() {
    if (!animator) animator = getComponent<engine::Animator>();
    for (size_t i = 0; i < gameObject().componentCount(); ++i) {
        engine::Component& c = gameObject().component(i);
        // The lists hold component handles and cast back to the interface at each use, so a
        // component that has gone is skipped. One component may be in both lists.
        if (dynamic_cast<IProductConverter*>(&c)) iProductConverterList.emplace_back(&c);
        if (dynamic_cast<IProductConverterAnim*>(&c)) iProductConverterAnimList.emplace_back(&c);
    }
    skinManager = getComponent<FruitSkinManager>();
    timer = gameObject().getComponentInChildren<game::Timer>(engine::IncludeInactive::Yes);
    // An upgrade handed over before creation is kept rather than looked up again.
    if (toolUpgrade) return;
    if (RoomUpgrade* tools = FindRoomUpgrade(gameObject(), RoomUpgradeType::Tools)) setToolUpgrade(*tools);
}

void ProductConverterBase::onEnable() {
    RefreshConvertDur();
}

void ProductConverterBase::onDestroy() {
    // Without this the upgrade, which can outlive the machine, would call a destroyed object.
    if (toolUpgrade) toolUpgrade->onUpgrade.remove(this, &ProductConverterBase::RefreshConvertDur);
}

void ProductConverterBase::setToolUpgrade(RoomUpgrade& tools) {
    // Dropping the old subscription first also means that setting the same upgrade twice leaves
    // one subscription, not two.
    if (toolUpgrade) toolUpgrade->onUpgrade.remove(this, &ProductConverterBase::RefreshConvertDur);
    toolUpgrade = &tools;
    tools.onUpgrade.add(this, &ProductConverterBase::RefreshConvertDur);
    RefreshConvertDur();
}

// Gives the length of the first clip named convertAnim. With no animator, controller or such clip
// it logs and returns 0, which callers must be ready for.
float ProductConverterBase::clipLength() const {
    const engine::Animator* anim = animator.get();
    const engine::AnimatorController* controller = anim ? anim->controller() : nullptr;
    if (controller)
        for (const engine::AnimationClip& clip : controller->clips)
            if (clip.name == convertAnim) return clip.length;
    engine::log::error(engine::formatText("The work clip {0} is not in the machine's animator", convertAnim),
                       name());
    return 0;
}

// The value of the upgrade's current step is the duration; without an upgrade or a current step
// the clip's own length is used.
float ProductConverterBase::ProductionDur() const {
    if (toolUpgrade)
        if (const UpgradeData* step = toolUpgrade->GetCurUpData()) return step->value;
    return clipLength();
}

void ProductConverterBase::RefreshConvertDur() {
    engine::Animator* anim = animator.get();
    // Until the room hands over its upgrade the clip keeps its own speed.
    if (!anim || !toolUpgrade) return;
    const float duration = ProductionDur();
    // Keeps zero and negative values out of the division below.
    if (duration <= 0) {
        engine::log::error(
            engine::formatText("Production duration {0} is not above 0; the speed is kept", duration),
            name());
        return;
    }
    const float length = clipLength();
    // A clip of 3 s that should last 1.5 s gives 3 / 1.5 = 2, double speed. A length of 0 means
    // the clip was not found, and writing it would freeze the animation.
    if (length > 0) anim->setFloat(SpeedAnimKey, length / duration);
}

void ProductConverterBase::BeginCycle(engine::Component* worker, OnProductReady onProductReady) {
    // The number lets SpawnProduct notice that its callback has already started another cycle.
    ++_cycle;
    curWorker = worker;
    _onProductReady = std::move(onProductReady);
}

// Null when there is no worker or when the component that started the cycle is of another type.
ProductConverterWorker* ProductConverterBase::CurConverterWorker() const {
    return dynamic_cast<ProductConverterWorker*>(curWorker.get());
}

void ProductConverterBase::StartConvert(engine::Component* worker, ProductObj& productObj,
                                        OnProductReady onProductReady) {
    BeginCycle(worker, std::move(onProductReady));
    if (!toolUpgrade)
        engine::log::error("The machine has no Tools upgrade; its clip keeps its own length", name());

    engine::Transform& t = productObj.transform();
    // The product may still be moving into someone's hands; those tweens would pull against the
    // jump.
    killTransformTweens(t);
    engine::GameObject* in = productInPos.get();
    // Without an authored input point the product goes to the machine's own position.
    engine::Transform& target = in ? in->transform() : transform();
    engine::Tweens* tweens = engine::Tweens::current();
    // With no tween system there is no completion to wait for, so the product is placed and the
    // work begins within this call.
    if (!tweens) {
        t.setPositionAndRotation(target.position(), target.rotation());
        onProductArrived(productObj);
        return;
    }
    // The capture uses handles because either object may vanish during the jump. If the machine is
    // gone nothing happens; if only the product is gone the work still starts, and the machine
    // keeps its previous skin.
    tweens->jump(t, target.position(), kJumpInHeight, 1, kJumpInSeconds)
        .onComplete([self = engine::Handle<ProductConverterBase>(this),
                     product = engine::Handle<ProductObj>(productObj)] {
            if (ProductConverterBase* machine = self.get()) machine->onProductArrived(product);
        });
    tweens->rotate(t, target.rotation(), kJumpInSeconds);
}

void ProductConverterBase::StartConvertWithoutInput(engine::Component* worker, OnProductReady onProductReady) {
    ++_cycle;
    curWorker = worker;
    _onProductReady = std::move(onProductReady);
    // An empty handle stands for no input: the same steps run, but no skin is copied and nothing
    // goes back to the pool.
    onProductArrived({});
}

void ProductConverterBase::onProductArrived(engine::Handle<ProductObj> product) {
    // The machine's own hook runs before those of its followers, and both run before the skin
    // changes.
    OnConvertStart();
    for (const auto& handle : iProductConverterList)
        if (auto* follower = dynamic_cast<IProductConverter*>(handle.get())) follower->OnConvertStart();

    ProductObj* input = product.get();
    // Has to come before the input returns to its pool, where its golden state is reset to basic.
    if (FruitSkinManager* own = skinManager.get())
        if (const FruitSkinManager* inputSkin = input ? input->SkinManager() : nullptr)
            own->SetSkin(inputSkin->CurFruitId(), inputSkin->CurGoldenObjState());
    if (engine::Animator* anim = animator.get()) anim->setTrigger(StartAnimKey);
    // Uses the same duration as the clip speed, so that the fill keeps pace with the animation.
    if (game::Timer* fill = timer.get()) fill->StartTimer(ProductionDur());
    if (input) PoolDestroy(input->gameObject());
    OnProductIn();
}

void ProductConverterBase::ANM_TriggerCustomEvent(std::string_view eventKey) {
    for (const auto& handle : iProductConverterAnimList)
        if (auto* listener = dynamic_cast<IProductConverterAnim*>(handle.get()))
            listener->OnAnimationEvent(eventKey);
}

void ProductConverterBase::ANM_OnAnimationFinish() {
    SpawnProduct();
}

engine::Transform& ProductConverterBase::GetProductOutPos() {
    engine::GameObject* out = productOutPos.get();
    return out ? out->transform() : transform();
}

void ProductConverterBase::ANM_TriggerWorkerAnim(std::string_view triggerKey) {
    if (ProductConverterWorker* worker = CurConverterWorker()) worker->TriggerWorkAnim(triggerKey);
}

void ProductConverterBase::SpawnProduct() {
    // Followers hear of the finish before the output exists, and also when no output can be made.
    for (const auto& handle : iProductConverterList)
        if (auto* follower = dynamic_cast<IProductConverter*>(handle.get())) follower->OnConvertFinish();

    const engine::GameObject* prf = newProductObj.get();
    if (!prf) {
        engine::log::error(
            engine::formatText("The machine has no output template ({0})", newProductObj.path()), name());
        return;
    }
    engine::Transform& out = GetProductOutPos();
    engine::GameObject& made = PoolInstantiate(*prf, out.position(), out.rotation());
    ProductObj* product = made.getComponent<ProductObj>();
    if (!product) {
        engine::log::error(
            engine::formatText("The output template {0} has no ProductObj", newProductObj.path()), name());
        // Goes back to the pool so that no unusable object is left standing at the output.
        PoolDestroy(made);
        return;
    }
    _newProduct = product;

    // The input is long gone by now, so the output takes the skin the machine copied on arrival.
    if (const FruitSkinManager* own = skinManager.get())
        if (FruitSkinManager* outputSkin = product->SkinManager())
            outputSkin->SetSkin(own->CurFruitId(), own->CurGoldenObjState());

    // Read before the callback runs: if this is cycle 5 and the callback starts cycle 6, the
    // numbers differ below and the new worker stays.
    const uint64_t cycle = _cycle;
    // Moved out and cleared before the call, because the callback may store a new one for the next
    // cycle, which clearing afterwards would erase.
    OnProductReady ready = std::move(_onProductReady);
    _onProductReady = nullptr;
    if (ready) ready(*product);
    // The callback may already have begun the next cycle; that one keeps its worker.
    if (cycle == _cycle) curWorker.reset();
}

bool ProductConverterBase::onAnimationEvent(std::string_view name, std::string_view argument) {
    static const engine::AnimationEventTable<ProductConverterBase> table{
        {"ANM_TriggerCustomEvent", &ProductConverterBase::ANM_TriggerCustomEvent},
        {"ANM_OnAnimationFinish", &ProductConverterBase::ANM_OnAnimationFinish},
        {"ANM_TriggerWorkerAnim", &ProductConverterBase::ANM_TriggerWorkerAnim},
    };
    return table.call(*this, name, argument);
}

// Only authored settings are bound; the timer, skin manager and follower lists are found in
// onCreate.
void ProductConverterBase::bindFields(engine::FieldBinder<ProductConverterBase>& fields) {
    fields.field("animator", &ProductConverterBase::animator)
        .field("productInPos", &ProductConverterBase::productInPos)
        .field("newProductObj", &ProductConverterBase::newProductObj)
        .field("productOutPos", &ProductConverterBase::productOutPos)
        .field("convertAnim", &ProductConverterBase::convertAnim);
}

}  // namespace game
