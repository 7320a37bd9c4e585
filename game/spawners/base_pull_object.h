#pragma once
// The base of things a worker pulls (a growing fruit, a jelly string). A worker's picker
// attaches with OnPullStart; while pulled, each frame the object finishes the pull once its
// pull rate reaches 1 (the worker's move controller also asks right after each step, so a
// pull ends in the frame it completes whatever the update order). Subclasses shape the pull
// through the virtual operations below.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/scene_files/template_ref.h"
#include "game/spawners/float_curve.h"
#include "game/ids/product_id.h"
#include "game/ids/room_sfx_id.h"

namespace engine {
class GameObject;
}

namespace game {

class BasePullObjectPicker;
class FruitSkinManager;
class RoomSFX_Manager;

class BasePullObject : public engine::Component {
public:
    // The fields every pull object has in data; each kind's bindFields starts with them.
    template <class T>
    static void bindPullObjectFields(engine::FieldBinder<T>& fields) {
        fields.field("productPref", &BasePullObject::productPref)
            .field("pullSFX_Id", &BasePullObject::pullSFX_Id)
            .field("maxPullDistance", &BasePullObject::maxPullDistance)
            .field("moveCurve", &BasePullObject::moveCurve);
    }
    engine::TemplateRef productPref;                 // made when the pull finishes; none: nothing
    RoomSFX_Id pullSFX_Id = RoomSFX_Id::FruitPull;   // played when the product is made
    float maxPullDistance = 1;                       // pull distance of a complete pull
    FloatCurve moveCurve = FloatCurve::constant(1);  // pull speed factor by pull progress 0..1
    bool IsPulling = false;                          // a picker is attached and pulling

    ProductId productId() const { return ProductId::Fruit; }

    virtual float GetMaxPullDistance() const { return maxPullDistance; }
    // The picker lines up in front of the object before pulling.
    virtual bool SnapPosition() const { return false; }
    virtual engine::Vec3 PivotPosition() const;
    // Horizontal distance the picker walked since the pull started over the maximum distance;
    // 1 (complete) when the maximum distance is 0 or less. While a move controller walks the
    // picker and reports its steps, the distance is those steps summed; otherwise it is read
    // from where the picker stands.
    virtual float GetCurPullRate() const;
    virtual float GetCurSpeedFactor(float rate) const { return moveCurve.Evaluate(rate); }
    virtual void OnStickEvent() {}
    virtual void OnReleaseEvent() {}
    virtual engine::Vec3 DirectionOverride(engine::Vec3 dir) const { return dir; }

    // Called by the picker: remembers where it stood and sticks.
    void OnPullStart(BasePullObjectPicker& picker);
    // Ends the pull: the picker finishes (product, callback), then the object lets go.
    void OnPullFinish();
    // Ends the pull if one is under way and its rate has reached 1; true if it ended.
    bool FinishIfComplete();
    // The horizontal length of one step the move controller walked the picker back. Summed as
    // a number, the pull's progress stays exact: positions far from the origin round every
    // step, and a pull read back from them fell short and ended a frame late about half the
    // time.
    void AddPulledDistance(double horizontal);
    // The product, taken from its pool at the object's position with the pull sound and the
    // object's skin; null without a product template.
    engine::GameObject* SpawnProduct();
    BasePullObjectPicker* attachedPicker() const;

    // Takes the skin on its own object and the room's sound player among the parents.
    void onCreate() override;
    // The pull test; subclasses that deform call it first.
    void onUpdate() override;

protected:
    // A rate within a millionth of 1 is complete: the pull speed and the frame time are floats,
    // and a frame is far longer than that share of any pull.
    static constexpr float kCompleteRate = 1.f - 1e-6f;

    engine::Vec3 _pullStartPos{0, 0, 0};
    double _pulledDistance = 0;  // summed from the move controller's steps since the pull started
    bool _pulledSummed = false;  // a move controller reports its steps in this pull
    engine::Handle<BasePullObjectPicker> _attachedPullCont;
    engine::Handle<RoomSFX_Manager> _roomSFX_Manager;
    engine::Handle<FruitSkinManager> _skinManager;  // the object's own skin, passed on to its product
};

// Length of the x-z part of b - a.
float HorizontalDistance(engine::Vec3 a, engine::Vec3 b);

}  // namespace game
