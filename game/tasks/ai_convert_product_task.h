#pragma once
// The task of a production machine: a worker carrying the machine's input product (or none,
// for machines whose `productId` is Non) takes it, drops the product in, waits at `waitPos`
// and takes the output. Available whenever it is enabled.

#include "engine/assets/field_binder.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/tasks/ai_task.h"
#include "game/tasks/ai_task_board_lookup.h"

namespace game {

class ProductConverterBase;

class AI_ConvertProductTask : public AI_Task {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<AI_ConvertProductTask>& fields);
    ProductId productId = ProductId::Non;        // the input product the machine accepts
    engine::Handle<engine::GameObject> waitPos;  // where the worker waits, facing its way

    ProductConverterBase* Converter() const;
    engine::GameObject* WaitPos() const { return waitPos.get(); }

    ProductId GetProductId() const override { return productId; }
    void onCreate() override;
    // Registers on managerAr, or on the nearest board above when none is authored.
    void onEnable() override {
        UseBoardAboveIfUnset(*this);
        OnAvailable<AI_ConvertProductTask>();
    }
    void onDisable() override { SetAvailable(false); }

private:
    engine::Handle<ProductConverterBase> _converter;
};

}  // namespace game
