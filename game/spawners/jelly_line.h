#pragma once
// The jelly string a worker pulls out of the jelly mixer. JellyLineController is the pull
// object: shown by Swing after the mixer's animation, held while the worker walks back, torn
// off when the pull completes and then hidden inside the machine (onTearUp). Its bone chain
// (JellyLineDeformer) spreads the bones between the machine end and the held end, following
// with a lag, thinning as the string stretches, optionally waving, and snapping back when torn.

#include "engine/assets/field_binder.h"
#include "engine/event/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "game/spawners/base_pull_object.h"
#include "game/spawners/float_curve.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleBurst;
}

namespace game {

class SkinnedMeshRenderer;

class JellyLineBone : public engine::Component {
public:
    static constexpr float kResetDuration = 0.1f;

    // Remembers the local position and rotation as the rest pose.
    void Init();
    // Back to the rest pose at scale 1, tweened or at once.
    void ResetBone(bool withAnim = true);

private:
    engine::Vec3 _startPos{0, 0, 0};
    engine::Quat _startRot{1, 0, 0, 0};
};

class JellyLineDeformer : public engine::Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<JellyLineDeformer>& fields);
    static constexpr float kTearScale = 0.15f;
    static constexpr float kTearDuration = 0.125f;
    static constexpr float kTearPause = 0.05f;

    float rotSpeed = 10;     // per second, toward the neighbour
    float followSpeed = 50;  // per second, toward the bone's place
    FloatCurve followCurve;  // authored; nothing reads it
    float baseScale = 1;
    float minScale = 1;                                      // scale factor at full stretch
    FloatCurve scaleCurve = FloatCurve::constant(1);         // thinning along the string, 0 at bone 0
    engine::Handle<engine::GameObject> _targetPoint;         // the held end
    engine::Handle<engine::GameObject> _startPoint;          // the end in the machine
    std::vector<engine::Handle<JellyLineBone>> pasteBoneAr;  // from the held end to the machine end
    engine::Handle<engine::ParticleBurst> panParticle;
    float maxTextureWeight = 0;  // authored; nothing reads it
    float textureSpeed = 0;
    engine::Vec2 _textureOffset{0, 0};
    bool _isWaveActive = false;
    float frequency = 1, magnitude = 1, offset = 1;

    void SetSineWave(bool isActive) { _isWaveActive = isActive; }
    // Snaps the string back into the machine end; a request while tearing is ignored (and its
    // callback never runs).
    void OnTearUp(std::function<void()> afterTearUp);
    void UpdateDeform(float rate);
    void ResetBones();
    bool IsTearing() const { return _isTearedUp; }
    float boneDistanceFactor() const { return _boneDistanceFactor; }
    void setBoneDistanceFactor(float factor) { _boneDistanceFactor = factor; }

    // Takes the rest poses and the string's renderers (inactive ones included).
    void onCreate() override;

private:
    void endTear();

    bool _isTearedUp = false;
    float _boneDistanceFactor = 1;
    engine::Quat _startRot{1, 0, 0, 0};
    std::vector<engine::Handle<SkinnedMeshRenderer>> _meshRenderers;
    std::function<void()> _afterTearUp;
};

enum class DoughStickState : int { None = 0, Player = 1, TearUp = 2 };

class JellyLineController : public BasePullObject {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<JellyLineController>& fields);
    static constexpr float kShowScaleDuration = 0.2f;
    static constexpr float kShowMoveDuration = 0.3f;
    static constexpr float kGrabDuration = 0.2f;
    static constexpr float kReturnDuration = 0.3f;

    engine::Event<> onTearUp;  // torn off and hidden
    float ballDropDur = 0.5f;  // authored; nothing reads it
    engine::Handle<engine::GameObject> lineParent;
    engine::Handle<engine::GameObject> hidePoint;  // where the string hides; the pull pivot
    engine::Handle<engine::GameObject> swingPart;  // the free end the worker grabs
    engine::Handle<JellyLineDeformer> doughBoneManager;

    engine::Vec3 PivotPosition() const override;
    void OnStickEvent() override;
    void OnReleaseEvent() override;

    // Shows the string again unless it is held or tearing.
    void Swing();
    void SetActive(bool isActive, bool withAnim, std::function<void()> onEnd = nullptr);
    void SetSwingPartParent(engine::GameObject& parent);
    void ResetSwingPart();
    bool IsActive() const { return _isActive; }
    DoughStickState stickState() const { return _stickState; }

    void onUpdate() override;

private:
    void rememberHome();
    static engine::Vec3 homeEuler() { return {90, 0, -90}; }

    engine::Handle<engine::GameObject> _headStartParent;
    engine::Vec3 _headStartPosition{0, 0, 0};
    bool _homeKnown = false;
    std::function<void()> _onShown;
    DoughStickState _stickState = DoughStickState::None;
    bool _isActive = false;
};

}  // namespace game
