#pragma once
// Bends a fruit's stalk toward the worker's hand while it is pulled: each stalk bone blends
// from its start pose to its fully stretched pose by the pull rate (through `animCurve`), and
// the fruit head sits just beyond the hand point.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/spawners/float_curve.h"

#include <vector>

namespace game {

struct BoneData {
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<BoneData>& fields);
    engine::Handle<engine::GameObject> bone;
    engine::Handle<engine::GameObject> boneTarget;      // the fully stretched pose
    engine::Handle<engine::GameObject> startTransform;  // frozen copy of the start pose, made at set-up
};

class FruitPullDeformer : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<FruitPullDeformer>& fields);
    static constexpr float kResetDuration = 0.2f;

    std::vector<BoneData> boneAr;  // root first
    engine::Handle<engine::GameObject> headBone;
    engine::Vec3 headRot{0, 0, 0};  // local Euler angles of the head while pulled
    float offset = 0.2f;            // distance of the head from the hand point
    FloatCurve animCurve = FloatCurve::linear01();

    // Remembers the head's pose and makes a "<bone>_StartTr" sibling holding each bone's start pose.
    void Init();
    void OnStick(engine::Transform& holdParent) { _curHeadTarget = holdParent.gameObject(); }
    void UpdateDeform(float rate);
    void ResetDeform(bool withAnim);

private:
    engine::Handle<engine::GameObject> _curHeadTarget;
    engine::Vec3 _headStartPos{0, 0, 0};
    engine::Vec3 _headStartRot{0, 0, 0};
};

}  // namespace game
