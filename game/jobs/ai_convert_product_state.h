#pragma once
// Converting at a machine: the closest free machine taking the carried product (with empty
// hands, only machines taking Non) is reserved and walked to; the worker drops the product in,
// waits at the machine's waiting spot, walks to the output when it is ready, takes it and
// switches to `nextState`. While working, the machine may ask for gestures and hand the worker
// objects to pull.

#include "engine/assets/field_binder.h"
#include "engine/object/handle.h"
#include "game/tasks/ai_convert_product_task.h"
#include "game/ai/ai_state_walk.h"
#include "game/production/product_converter_interfaces.h"

#include <functional>
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

class BasePullObject;
class BasePullObjectPicker;
class ProductObj;
class ProductStack;

class AI_ConvertProductState : public AI_StateWalk<AI_ConvertProductTask>, public ProductConverterWorker {
public:
    // The fields every converting job has in data; each kind's bindFields starts with them.
    template <class T>
    static void bindConvertFields(engine::FieldBinder<T>& fields) {
        fields.field("productStack", &AI_ConvertProductState::productStack)
            .field("nextState", &AI_ConvertProductState::nextState);
    }
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_ConvertProductState>& fields);
    static constexpr float kFocusDuration = 0.3f;

    engine::Handle<ProductStack> productStack;  // the worker's hands
    engine::Handle<AI_State> nextState;

    void onCreate() override;
    void OnStateStart() override {}
    ProductId GetTargetTaskProductId() override;
    void OnArrive() override;
    virtual void FocusWork();
    virtual void OnProductReady(ProductObj& product);

    void TriggerWorkAnim(std::string_view triggerKey) override;
    void WalkToPos(engine::Vec3 pos, std::function<void()> onReached) override;
    bool PullObj(BasePullObject& pullObject, std::function<void()> onEnd) override;
    engine::Animator* WorkerAnimator() const override { return anim(); }
    engine::Animator* anim() const;

protected:
    ProductConverterBase* converter() const;

private:
    void GetProduct();

    engine::Handle<BasePullObjectPicker> _pullObjectPicker;
    engine::Handle<engine::Animator> _anim;
};

// Mixing chocolate: while the machine works the worker holds the machine's spoon (taken from
// a chocolate mixer, else the authored `_curSpoon`) and the animator bool "Mixing" is set; the
// spoon goes back when the output is ready.
class AI_ChocolateMixingState : public AI_ConvertProductState {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_ChocolateMixingState>& fields);
    static constexpr float kSpoonDuration = 0.3f;

    engine::Handle<engine::GameObject> _spoonHoldPos;  // the hand point for the spoon
    engine::Handle<engine::GameObject> _curSpoon;      // the machine's spoon

    void FocusWork() override;
    void OnProductReady(ProductObj& product) override;

private:
    engine::Handle<engine::GameObject> _startSpoonParent;
    engine::Vec3 _startSpoonPos{0, 0, 0};
    engine::Vec3 _startSpoonRot{0, 0, 0};
};

}  // namespace game
