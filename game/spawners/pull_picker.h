#pragma once
// The worker's side of pulling. ManuelAdd attaches the worker to a pull object (refusing one
// already pulled, so two workers never pull the same thing), optionally lining the worker up
// in front of it first; the move controller then walks the worker back until the object
// finishes the pull, and OnFinish puts the product into the worker's hands and runs the
// job's callback. Pull effects on the worker (IPullPicker) hear the start and the finish.

#include "engine/assets/field_binder.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleBurst;
}

namespace game {

class BasePullObject;
class BasePullMoveCont;

class ProductStack;

class IPullPicker : public engine::Component {
public:
    virtual void OnPullStart() = 0;
    virtual void OnPullFinish() = 0;
};

// Widens the worker's grass particles while pulling.
class PullPickerGrassOut : public IPullPicker {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<PullPickerGrassOut>& fields);
    engine::Handle<engine::ParticleBurst> grassOutPart;
    float pullingRange = 1;
    float idleRange = 0.5f;

    void OnPullStart() override;
    void OnPullFinish() override;
};

class BasePullObjectPicker : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<BasePullObjectPicker>& fields);
    static constexpr float kSnapBackDistance = 1.5f;
    static constexpr float kSnapTurnDuration = 0.1f;
    static constexpr float kSnapMoveDuration = 0.2f;

    engine::Handle<engine::GameObject> holdParent;         // the hand point
    engine::Handle<engine::GameObject> charPivotPosition;  // the worker root, moved when snapping
    engine::Handle<BasePullMoveCont> PullMoveCont;
    engine::Handle<ProductStack> productStack;  // the worker's hands

    // False when `newObject` is already being pulled; else starts the pull and returns true
    // (when snapping, before the worker has lined up).
    bool ManuelAdd(BasePullObject& newObject, std::function<void()> onPullFinish);
    engine::Transform* HoldParent() const;
    BasePullObject* curObject() const;
    // Called by the pulled object when the pull is complete.
    void OnFinish();

    // Takes every pull effect on the worker and below it.
    void onCreate() override;

private:
    void attach(BasePullObject& object);

    std::function<void()> _onPullFinish;
    engine::Handle<BasePullObject> _curObject;
    std::vector<engine::Handle<IPullPicker>> _pickerAr;
};

}  // namespace game
