/*
 * Shapes a string of bones between a held end and an anchor. onCreate records the rest poses, and
 * each UpdateDeform call moves the bones part of the way to their places, which makes the string
 * lag. OnTearUp disables the component and drives UpdateDeform itself from a tween that shrinks
 * the spacing to 0; endTear then restores the rest poses and runs the caller's callback. The
 * tearing flag is shared by these steps and decides which end the places are counted from and who
 * controls the scale.
 */
#include "game/spawners/jelly_line.h"

#include "engine/assets/field_list.h"
#include "engine/component_registry/handle_codec.h"
#include "engine/presentation/presentation.h"
#include "engine/scene_files/template_ref.h"
#include "engine/object/world.h"
#include "engine/render/particle_burst.h"
#include "engine/tween/tweens.h"
#include "game/spawners/skinned_mesh_renderer.h"

#include <cmath>

namespace game {
namespace {
// Points closer than 0.00001 give no usable direction, and normalizing a zero vector would yield
// NaN, so the caller's current rotation is returned.
engine::Quat lookToward(engine::Vec3 from, engine::Vec3 to, engine::Quat fallback) {
    const engine::Vec3 d = to - from;
    return glm::length(d) < 0.00001f ? fallback : engine::lookRotation(glm::normalize(d));
}
}  // namespace

void JellyLineDeformer::onCreate() {
    // UpdateDeform turns the anchor toward the string, so its own rotation is kept for endTear to
    // restore.
    if (engine::GameObject* start = _startPoint.get()) _startRot = start->transform().localRotation();
    _meshRenderers.clear();
    for (SkinnedMeshRenderer* r :
         gameObject().getComponentsInChildren<SkinnedMeshRenderer>(engine::IncludeInactive::Yes))
        _meshRenderers.emplace_back(r);
    for (const auto& bone : pasteBoneAr)
        if (JellyLineBone* b = bone.get()) b->Init();
}

void JellyLineDeformer::UpdateDeform(float rate) {
    if (engine::Presentation::skipped()) return;  // the sag only shows
    engine::GameObject* held = _targetPoint.get();
    engine::GameObject* anchor = _startPoint.get();
    if (!held || !anchor) return;
    engine::Transform& heldT = held->transform();
    engine::Transform& anchorT = anchor->transform();
    const size_t n = pasteBoneAr.size();

    heldT.setRotation(lookToward(anchorT.position(), heldT.position(), heldT.rotation()));
    if (n > 0)
        if (JellyLineBone* first = pasteBoneAr[0].get())
            anchorT.setRotation(
                lookToward(anchorT.position(), first->transform().position(), anchorT.rotation()));

    engine::Vec3 base = anchorT.position();
    engine::Vec3 d = heldT.position() - anchorT.position();
    // While tearing, places are counted from the held end, so the bones gather there as the
    // distance factor falls to 0.
    if (_isTearedUp) {
        base = heldT.position();
        d = -d;
    }
    if (n == 0) return;
    // k is the scale change at full curve weight. With minScale 0.4 and rate 0.5 it is 1 + 0.5 *
    // (0.4 - 1) - 1 = -0.3, so a bone whose curve value is 1 gets 0.7 of baseScale.
    const float k = (1.f + engine::clamp01(rate) * (minScale - 1.f)) - 1.f;
    const float length = glm::length(d);
    const engine::Vec3 dir = length < 0.00001f ? engine::Vec3(0) : d / length;
    // n bones split the length into n + 1 gaps, so none sits on an end. With 4 bones, length 1 and
    // factor 1 the spacing is 0.2: bone 0 goes 0.8 from the anchor and bone 3 goes 0.2.
    const float spacing = length / float(n + 1) * _boneDistanceFactor;
    const engine::Time& time = world().time();
    const float rotT = engine::clamp01(time.deltaTime * rotSpeed);
    // The clamp keeps a slow frame from overshooting. At followSpeed 50, a frame of 0.02 s or
    // longer gives 1 and the bone lands on its place at once.
    const float followT = engine::clamp01(time.deltaTime * followSpeed);

    for (size_t i = 0; i < n; ++i) {
        JellyLineBone* bone = pasteBoneAr[i].get();
        if (!bone) continue;
        engine::Transform& t = bone->transform();
        // During a tear the tweens started in OnTearUp control the bone scale, and writing it here
        // would undo them.
        if (!_isTearedUp) {
            t.setLocalScale(engine::Vec3(
                baseScale * (1.f + k * engine::clamp01(scaleCurve.Evaluate(float(i) / float(n))))));
            for (const auto& renderer : _meshRenderers)
                if (SkinnedMeshRenderer* r = renderer.get()) {
                    r->SetBlendShapeWeight(0, rate * 100.f);
                    r->SetBlendShapeWeight(1, rate * 100.f);
                }
        }
        engine::Vec3 place = base + dir * spacing * float(n - i);
        if (_isWaveActive) {
            // The phase grows by offset per bone, so neighbours are at different heights and the
            // wave runs along the string.
            place +=
                engine::upAxis() * magnitude * std::sin(float(time.time) * frequency + offset * float(i));
            _textureOffset += engine::Vec2(0, 1) * textureSpeed * time.fixedDeltaTime;
            for (const auto& renderer : _meshRenderers)
                if (SkinnedMeshRenderer* r = renderer.get()) r->SetTextureOffset("_BaseMap", _textureOffset);
        }
        // Bone 0 turns toward the held end and later ones toward the bone before them, which this
        // pass has already moved. If that bone is gone, the held end is used.
        engine::Vec3 neighbour = heldT.position();
        if (i > 0)
            if (JellyLineBone* prev = pasteBoneAr[i - 1].get()) neighbour = prev->transform().position();
        const engine::Quat look = lookToward(t.position(), neighbour, t.rotation());
        t.setRotation(glm::slerp(t.rotation(), look, rotT));
        t.setPosition(t.position() + (place - t.position()) * followT);
    }
}

void JellyLineDeformer::OnTearUp(std::function<void()> afterTearUp) {
    if (_isTearedUp) return;
    _isTearedUp = true;
    _afterTearUp = std::move(afterTearUp);
    // Stops only the component's own updates; the sequence below calls UpdateDeform directly.
    // endTear does not enable it again.
    setEnabled(false);
    if (engine::ParticleBurst* burst = panParticle.get()) burst->play();
    for (const auto& renderer : _meshRenderers)
        if (SkinnedMeshRenderer* r = renderer.get()) r->SetBlendShapeWeight(1, 0.f);
    engine::Tweens* tweens = engine::Tweens::current();
    // Without tweens the tear ends within this call, so the callback still runs.
    if (!tweens) {
        endTear();
        return;
    }
    if (engine::GameObject* held = _targetPoint.get())
        tweens->scale(held->transform(), kTearScale, kTearDuration);
    // The test comes before the decrement, so bone 0 is included and an empty list makes no pass.
    for (size_t i = pasteBoneAr.size(); i-- > 0;)
        if (JellyLineBone* bone = pasteBoneAr[i].get())
            tweens->scale(bone->transform(), kTearScale, kTearDuration);
    _boneDistanceFactor = 1;
    const engine::Handle<JellyLineDeformer> self(this);
    tweens->sequence()
        .append(tweens
                    ->to(*this, &JellyLineDeformer::boneDistanceFactor,
                         &JellyLineDeformer::setBoneDistanceFactor, 0.f, kTearDuration)
                    .onUpdate([self] {
                        if (JellyLineDeformer* s = self.get()) s->UpdateDeform(1.f);
                    }))
        .appendInterval(kTearPause)
        .setTimeMode(engine::TimeMode::Real)
        .setTarget(*this)
        .onComplete([self] {
            if (JellyLineDeformer* s = self.get()) s->endTear();
        });
}

void JellyLineDeformer::endTear() {
    _isTearedUp = false;
    _boneDistanceFactor = 1;
    // Also kills the bones' scale tweens and brings them from the tear scale back to 1.
    ResetBones();
    if (engine::GameObject* start = _startPoint.get()) start->transform().setLocalRotation(_startRot);
    // The flag is already clear and the callback is moved out before it runs, so it may start
    // another tear.
    std::function<void()> after = std::move(_afterTearUp);
    _afterTearUp = nullptr;
    if (after) after();
}

void JellyLineDeformer::ResetBones() {
    for (const auto& bone : pasteBoneAr)
        if (JellyLineBone* b = bone.get()) b->ResetBone(false);
}

void JellyLineDeformer::bindFields(engine::FieldBinder<JellyLineDeformer>& fields) {
    fields.field("rotSpeed", &JellyLineDeformer::rotSpeed)
        .field("followSpeed", &JellyLineDeformer::followSpeed)
        .field("followCurve", &JellyLineDeformer::followCurve)
        .field("baseScale", &JellyLineDeformer::baseScale)
        .field("minScale", &JellyLineDeformer::minScale)
        .field("scaleCurve", &JellyLineDeformer::scaleCurve)
        .field("_targetPoint", &JellyLineDeformer::_targetPoint)
        .field("_startPoint", &JellyLineDeformer::_startPoint)
        .field("pasteBoneAr", &JellyLineDeformer::pasteBoneAr)
        .field("panParticle", &JellyLineDeformer::panParticle)
        .field("maxTextureWeight", &JellyLineDeformer::maxTextureWeight)
        .field("textureSpeed", &JellyLineDeformer::textureSpeed)
        .field("_isWaveActive", &JellyLineDeformer::_isWaveActive)
        .field("frequency", &JellyLineDeformer::frequency)
        .field("magnitude", &JellyLineDeformer::magnitude)
        .field("offset", &JellyLineDeformer::offset);
}

}  // namespace game
