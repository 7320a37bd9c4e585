#pragma once
// A production machine: a worker drops an input product in, the machine's work animation
// runs for the room's production duration (the current value of the room's `Tools` upgrade)
// with a fill timer over the same time, and the animation's end places the output product at
// the output point and hands it to the worker. One worker and one product per cycle.
//
// Cycle: StartConvert (the input jumps to `productInPos` in 0.3 s) -> OnConvertStart hooks ->
// the machine's skin takes the input's -> trigger "Start" -> timer -> input back to its pool ->
// OnProductIn -> animation events (ANM_TriggerCustomEvent, ANM_TriggerWorkerAnim) ->
// ANM_OnAnimationFinish -> SpawnProduct (OnConvertFinish hooks, output at GetProductOutPos(),
// skin passed on, onProductReady, worker forgotten). Variants override the virtual steps.
//
// The animator's float "Speed" = clip length / production duration, refreshed when enabled and
// on every `Tools` upgrade, so a cycle under way speeds up at once.

#include "engine/assets/field_binder.h"
#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "game/production/fruit_skin_manager.h"
#include "game/production/product_converter_interfaces.h"
#include "game/production/product_obj.h"
#include "game/production/timer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class RoomUpgrade;

class ProductConverterBase : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<ProductConverterBase>& fields);
    static constexpr float kJumpInSeconds = 0.3f;
    static constexpr float kJumpInHeight = 1;
    static const int StartAnimKey;  // the animator trigger "Start"
    static const int SpeedAnimKey;  // the animator float "Speed"
    using OnProductReady = std::function<void(ProductObj&)>;

    engine::Handle<engine::Animator> animator;         // the animator on this object when not authored
    engine::Handle<engine::GameObject> productInPos;   // where the input lands
    engine::TemplateRef newProductObj;                 // the output product
    engine::Handle<engine::GameObject> productOutPos;  // where the output appears (position and rotation)
    std::string convertAnim;                           // the work clip of the animator's controller

    // Set-up: the interface components and the skin manager of this object, the timer among
    // its children and the `Tools` upgrade of the room among its parents (inactive ones
    // included both ways).
    void onCreate() override;
    // `worker` is the worker's convert job (a ProductConverterWorker) or null; `productObj` was
    // already taken out of the worker's hands. `onProductReady` gets the output.
    virtual void StartConvert(engine::Component* worker, ProductObj& productObj,
                              OnProductReady onProductReady);
    // A machine that takes no product (its task's product is Non): the cycle starts at once,
    // with no input jumping in: the start hooks, the work animation and the timer, then the
    // output as usual.
    void StartConvertWithoutInput(engine::Component* worker, OnProductReady onProductReady);
    virtual void OnProductIn() {}
    virtual void OnConvertStart() {}
    virtual void RefreshConvertDur();
    virtual void ANM_TriggerCustomEvent(std::string_view eventKey);
    virtual void ANM_OnAnimationFinish();
    // The output point; this object when `productOutPos` is not set.
    virtual engine::Transform& GetProductOutPos();

    void ANM_TriggerWorkerAnim(std::string_view triggerKey);
    void SpawnProduct();

    ProductObj* NewProduct() const { return _newProduct.get(); }
    engine::Animator* Animator() const { return animator.get(); }
    engine::Component* CurWorker() const { return curWorker.get(); }
    FruitSkinManager* SkinManager() const { return skinManager.get(); }
    game::Timer* ConvertTimer() const { return timer.get(); }

    // Replaces the `Tools` upgrade taken from the room (machines built in code have no room);
    // the machine follows its upgrades from now on. Upgrades are parts of room records, which
    // live for the run.
    void setToolUpgrade(RoomUpgrade& tools);
    // The current `Tools` value; the work clip's own length without an upgrade.
    float ProductionDur() const;

    void onEnable() override;
    void onDestroy() override;
    bool onAnimationEvent(std::string_view name, std::string_view argument) override;

protected:
    // Starts a cycle for `worker` with its hand-over callback (what StartConvert does first).
    void BeginCycle(engine::Component* worker, OnProductReady onProductReady);
    // The worker's side of the machine, or null.
    ProductConverterWorker* CurConverterWorker() const;
    float clipLength() const;

    engine::Handle<engine::Component> curWorker;  // empty between cycles
    OnProductReady _onProductReady;
    engine::Handle<FruitSkinManager> skinManager;
    engine::Handle<game::Timer> timer;
    RoomUpgrade* toolUpgrade = nullptr;
    engine::Handle<ProductObj> _newProduct;
    std::vector<engine::Handle<engine::Component>> iProductConverterList;
    std::vector<engine::Handle<engine::Component>> iProductConverterAnimList;

private:
    void onProductArrived(engine::Handle<ProductObj> product);

    uint64_t _cycle = 0;  // counts StartConvert calls, so a hand-over can tell a new cycle began
};

}  // namespace game
