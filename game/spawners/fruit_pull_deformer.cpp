/*
 * Poses a fruit's stalk and head during a pull and puts them back afterwards. Init has to run
 * first, while the stalk is at rest, because the poses it records are the ones that UpdateDeform
 * blends from and ResetDeform returns to. OnStick names the hand that the head follows; without
 * one, the bones still bend but the head stays put.
 */
#include "game/spawners/fruit_pull_deformer.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/presentation/presentation.h"
#include "engine/scene_files/template_ref.h"
#include "engine/tween/tweens.h"

namespace game {

void FruitPullDeformer::Init() {
    if (engine::GameObject* head = headBone.get()) {
        _headStartPos = head->transform().localPosition();
        _headStartRot = head->transform().localEulerAngles();
    }
    for (BoneData& data : boneAr) {
        engine::GameObject* bone = data.bone.get();
        // A bone that already has its start copy keeps it, so a second call cannot replace the
        // rest pose with a bent one.
        if (!bone || data.startTransform) continue;
        engine::GameObject* parent = bone->parent();
        if (!parent) continue;
        // The copy shares the bone's parent, so the local values of both mean the same place, and
        // the copy moves along when the parent does.
        engine::GameObject& start = parent->createChild(bone->name() + "_StartTr");
        const engine::Transform& b = bone->transform();
        start.transform().setLocal(b.localPosition(), b.localRotation(), b.localScale());
        data.startTransform = start;
    }
}

void FruitPullDeformer::UpdateDeform(float rate) {
    if (engine::Presentation::skipped()) return;  // the bend only shows
    engine::GameObject* hand = _curHeadTarget.get();
    engine::GameObject* head = headBone.get();
    if (hand && head && !boneAr.empty()) {
        const engine::Vec3 handPos = hand->transform().position();
        engine::Vec3 dir{0, 0, 0};
        if (engine::GameObject* last = boneAr.back().bone.get()) {
            const engine::Vec3 d = last->transform().position() - handPos;
            // A hand that stands on the last bone gives no direction to normalize; dir then stays
            // zero and the head sits on the hand itself.
            if (glm::length(d) >= 0.00001f) dir = glm::normalize(d);
        }
        // The head is placed from the hand towards the last bone: with the hand at x = 1, that
        // bone at x = 0 and an offset of 0.2, it sits at x = 0.8.
        head->transform().setPosition(handPos + dir * offset);
        head->transform().setLocalEulerAngles(headRot);
    }
    // The rate can pass 1 and a curve can leave 0 to 1, so the clamp keeps bones from stretching
    // past their target pose.
    const float b = engine::clamp01(animCurve.Evaluate(rate));
    for (const BoneData& data : boneAr) {
        engine::GameObject* bone = data.bone.get();
        engine::GameObject* start = data.startTransform.get();
        engine::GameObject* target = data.boneTarget.get();
        if (!bone || !start || !target) continue;
        const engine::Transform& s = start->transform();
        const engine::Transform& t = target->transform();
        // Blends local values, so a target pose has to be given in the space of the bone's parent.
        // At b = 0.25, a bone going from x = 0 to x = 4 stands at x = 1.
        bone->transform().setLocal(s.localPosition() + b * (t.localPosition() - s.localPosition()),
                                   glm::slerp(s.localRotation(), t.localRotation(), b),
                                   s.localScale() + b * (t.localScale() - s.localScale()));
    }
}

void FruitPullDeformer::ResetDeform(bool withAnim) {
    if (engine::GameObject* head = headBone.get()) {
        // The head returns at once even with withAnim; the bones alone are animated.
        head->transform().setLocalPosition(_headStartPos);
        head->transform().setLocalEulerAngles(_headStartRot);
    }
    engine::Tweens* tweens = engine::Tweens::current();
    for (const BoneData& data : boneAr) {
        engine::GameObject* bone = data.bone.get();
        engine::GameObject* start = data.startTransform.get();
        if (!bone || !start) continue;
        engine::Transform& b = bone->transform();
        const engine::Transform& s = start->transform();
        if (withAnim && tweens) {
            // Stops tweens still running on the bone, which would compete with the ones started
            // here.
            tweens->kill(b);
            tweens->localMove(b, s.localPosition(), kResetDuration);
            tweens->localRotate(b, s.localRotation(), kResetDuration);
            tweens->scale(b, s.localScale(), kResetDuration);
        } else {
            // World position and rotation serve here because the start copy hangs under the same
            // parent. Scale is copied locally.
            b.setPositionAndRotation(s.position(), s.rotation());
            b.setLocalScale(s.localScale());
        }
    }
}

void BoneData::bindFields(engine::FieldBinder<BoneData>& fields) {
    fields.field("bone", &BoneData::bone)
        .field("boneTarget", &BoneData::boneTarget);
}

void FruitPullDeformer::bindFields(engine::FieldBinder<FruitPullDeformer>& fields) {
    fields.field("boneAr", &FruitPullDeformer::boneAr)
        .field("headBone", &FruitPullDeformer::headBone)
        .field("headRot", &FruitPullDeformer::headRot)
        .field("offset", &FruitPullDeformer::offset)
        .field("animCurve", &FruitPullDeformer::animCurve);
}

}  // namespace game
