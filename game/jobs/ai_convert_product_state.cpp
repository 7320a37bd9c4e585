/*
 * Drives a worker through one conversion at a machine. OnArrive hands over the carried product, or
 * starts a machine that needs none, and sends the worker to the waiting place, where FocusWork
 * turns it. When the machine reports its output, OnProductReady walks the worker to the outlet,
 * and GetProduct puts the output in its hands and switches to the next state. The chocolate
 * variant adds a borrowed spoon and a mixing animation around the same steps. Callbacks hold
 * handles, so one that outlives the state does nothing.
 */
#include "game/jobs/ai_convert_product_state.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/ai/ai_next_state.h"
#include "game/production/product_converter_base.h"
#include "game/machines/product_converter_variants.h"
#include "game/production/product_stack.h"
#include "game/spawners/pull_picker.h"

namespace game {

void AI_ConvertProductTask::onCreate() {
    _converter = getComponent<ProductConverterBase>();
    // The task stays without a machine; a worker that arrives for it logs an error and finishes
    // the task.
    if (!_converter) engine::log::error("AI_ConvertProductTask has no machine on its object", name());
}

ProductConverterBase* AI_ConvertProductTask::Converter() const {
    return _converter.get();
}

void AI_ConvertProductState::onCreate() {
    AI_StateWalk<AI_ConvertProductTask>::onCreate();
    // Inactive children are searched too, so a model that is hidden at creation is still found.
    _anim = gameObject().getComponentInChildren<engine::Animator>(engine::IncludeInactive::Yes);
}

// Null both when the task is gone and when the task has no machine.
ProductConverterBase* AI_ConvertProductState::converter() const {
    const AI_ConvertProductTask* task = targetTask.get();
    return task ? task->Converter() : nullptr;
}

ProductId AI_ConvertProductState::GetTargetTaskProductId() {
    const ProductStack* hands = productStack.get();
    return hands && hands->HasProduct() ? hands->productId() : ProductId::Non;
}

void AI_ConvertProductState::OnArrive() {
    ProductConverterBase* machine = converter();
    ProductStack* hands = productStack.get();
    AI_Mover* mover = Mover();
    // A machine was reached through targetTask, so past this check targetTask can be used without
    // a test of its own.
    if (!machine || !hands || !mover) {
        engine::log::error("AI_ConvertProductState reached a machine it cannot work", name());
        FinishTask();
        return;
    }
    const engine::Handle<AI_ConvertProductState> self(this);
    auto onReady = [self](ProductObj& output) {
        if (AI_ConvertProductState* s = self.get()) s->OnProductReady(output);
    };
    // The product leaves the hands before the machine gets it, which frees them for the output.
    ProductObj* product = hands->RemoveProduct();
    if (product) {
        machine->StartConvert(this, *product, std::move(onReady));
    } else if (targetTask->productId == ProductId::Non) {
        // A machine taking Non works from nothing: the worker brings no product.
        machine->StartConvertWithoutInput(this, std::move(onReady));
    } else {
        engine::log::error("AI_ConvertProductState arrived with nothing to convert", name());
        FinishTask();
        return;
    }
    // Without a waiting place the worker is sent to where it already stands, so FocusWork still
    // hangs on the same arrival callback.
    const engine::GameObject* wait = targetTask->WaitPos();
    mover->WalkToPos(wait ? wait->transform().position() : transform().position(), [self] {
        if (AI_ConvertProductState* s = self.get()) s->FocusWork();
    });
}

void AI_ConvertProductState::FocusWork() {
    const AI_ConvertProductTask* task = targetTask.get();
    const engine::GameObject* wait = task ? task->WaitPos() : nullptr;
    engine::Tweens* tweens = engine::Tweens::current();
    if (wait && tweens)
        tweens->rotate(transform(), wait->transform().eulerAngles(), kFocusDuration,
                       engine::RotateMode::Fast);
}

// The reported product is not used here; GetProduct asks the machine for it again once the worker
// has reached the outlet.
void AI_ConvertProductState::OnProductReady(ProductObj&) {
    ProductConverterBase* machine = converter();
    AI_Mover* mover = Mover();
    if (!machine || !mover) return;
    mover->WalkToPos(machine->GetProductOutPos().position(),
                     [self = engine::Handle<AI_ConvertProductState>(this)] {
                         if (AI_ConvertProductState* s = self.get()) s->GetProduct();
                     });
}

void AI_ConvertProductState::GetProduct() {
    ProductConverterBase* machine = converter();
    ProductObj* output = machine ? machine->NewProduct() : nullptr;
    ProductStack* hands = productStack.get();
    if (output && hands)
        hands->SetProductObj(*output);
    else
        engine::log::error("AI_ConvertProductState found no output to take", name());
    // The switch is made even when no output was found, so the worker does not stay stuck at the
    // machine.
    SwitchToNextState(*this, nextState);
}

void AI_ConvertProductState::TriggerWorkAnim(std::string_view triggerKey) {
    if (engine::Animator* a = _anim.get()) a->setTrigger(triggerKey);
}

// Without a mover the error is logged and onReached is not called.
void AI_ConvertProductState::WalkToPos(engine::Vec3 pos, std::function<void()> onReached) {
    if (AI_Mover* mover = Mover())
        mover->WalkToPos(pos, std::move(onReached));
    else
        engine::log::error("AI_ConvertProductState has no mover to walk with", name());
}

bool AI_ConvertProductState::PullObj(BasePullObject& pullObject, std::function<void()> onEnd) {
    // Looked up on the first pull and then kept; while the handle is empty each call searches
    // again.
    if (!_pullObjectPicker)
        _pullObjectPicker =
            gameObject().getComponentInChildren<BasePullObjectPicker>(engine::IncludeInactive::Yes);
    BasePullObjectPicker* picker = _pullObjectPicker.get();
    if (!picker) {
        engine::log::error("AI_ConvertProductState has no BasePullObjectPicker to pull with", name());
        // False here means onEnd was dropped without being called. Otherwise the result is the
        // picker's own.
        return false;
    }
    return picker->ManuelAdd(pullObject, std::move(onEnd));
}

void AI_ChocolateMixingState::FocusWork() {
    AI_ConvertProductState::FocusWork();
    // The mixer's own spoon takes the place of the one set in the bound field. With another kind
    // of machine, or a mixer without a spoon, the set one stays.
    if (auto* mixer = dynamic_cast<ProductConverterChocolateMixer*>(converter()))
        if (engine::GameObject* machineSpoon = mixer->spoon()) _curSpoon = *machineSpoon;
    engine::GameObject* spoon = _curSpoon.get();
    engine::GameObject* hold = _spoonHoldPos.get();
    // Without a spoon or a hand to hold it the mixing animation is not started either.
    if (!spoon || !hold) return;
    // Parent and local pose are saved before setParent, since they describe the spoon's place at
    // the machine and are needed to put it back.
    _startSpoonParent = spoon->parent();
    _startSpoonPos = spoon->transform().localPosition();
    _startSpoonRot = spoon->transform().localEulerAngles();
    spoon->setParent(hold);
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        // Zero position and rotation under the new parent bring the spoon exactly onto the hold
        // point.
        tweens->localMove(spoon->transform(), engine::Vec3(0), kSpoonDuration);
        tweens->localRotate(spoon->transform(), engine::Vec3(0), kSpoonDuration);
    }
    if (engine::Animator* a = anim()) a->setBool("Mixing", true);
}

void AI_ChocolateMixingState::OnProductReady(ProductObj& product) {
    // The walk to the outlet is ordered first; the spoon glides back meanwhile.
    AI_ConvertProductState::OnProductReady(product);
    engine::GameObject* spoon = _curSpoon.get();
    // An empty start parent means there is no place to return to, as when FocusWork never took the
    // spoon.
    if (spoon && _startSpoonParent) {
        spoon->setParent(_startSpoonParent.get());
        if (engine::Tweens* tweens = engine::Tweens::current()) {
            tweens->localMove(spoon->transform(), _startSpoonPos, kSpoonDuration);
            tweens->localRotate(spoon->transform(), _startSpoonRot, kSpoonDuration);
        }
    }
    // Cleared whether or not a spoon was moved, so the animation cannot outlast the conversion.
    if (engine::Animator* a = anim()) a->setBool("Mixing", false);
}

engine::Animator* AI_ConvertProductState::anim() const { return _anim.get(); }

void AI_ConvertProductState::bindFields(engine::FieldBinder<AI_ConvertProductState>& fields) {
    bindConvertFields(fields);
}

void AI_ChocolateMixingState::bindFields(engine::FieldBinder<AI_ChocolateMixingState>& fields) {
    // The shared fields are bound by the same helper as in the base state, then the spoon fields
    // are added.
    bindConvertFields(fields);
    fields.field("_spoonHoldPos", &AI_ChocolateMixingState::_spoonHoldPos)
        .field("_curSpoon", &AI_ChocolateMixingState::_curSpoon);
}

}  // namespace game
