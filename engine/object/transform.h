#pragma once
// Position, rotation and scale of a game object, relative to its parent. Every game object
// has exactly one, embedded in it; the hierarchy itself (parent, children, sibling order)
// belongs to GameObject, and the transform reads it from there.

#include "engine/math/math.h"

#include <cstdint>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }
    Transform* parent() const;

    // Local values, relative to the parent.
    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    Vec3 localEulerAngles() const { return quatToEuler(_localRotation); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
    void setLocal(Vec3 position, Quat rotation, Vec3 scale);

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    Vec3 forward() const { return rotation() * forwardAxis(); }
    Vec3 right() const { return rotation() * rightAxis(); }
    Vec3 up() const { return rotation() * upAxis(); }

    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotateBy(Vec3 localEulerDegrees) {
        setLocalRotation(_localRotation * eulerToQuat(localEulerDegrees));
    }
    void lookAt(Vec3 worldTarget, Vec3 worldUp = {0, 1, 0});

    // How many times its world placement may have changed: a local setter here or above, a
    // re-parent, a world setter. A reader that keeps the count it saw together with
    // localToWorld() knows the matrix is the same while the count is: repeated reads are free.
    uint32_t changeCount() const { return _changes; }

    // A watched transform (the canvas watches its rectangles) adds one to watchedChanges()
    // whenever it changes after its world placement was last read, and when its object moves
    // among its siblings; readers that compare the count know whether to look again.
    void setWatched(bool watched) { _watched = watched; }
    static uint64_t watchedChanges();

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void markDirty();
    void noteSiblingMove();

    const Mat4& worldInverse() const;

    // What a setter touches comes first, together, so a tween's write reads one or two lines.
    GameObject* _owner;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    uint32_t _changes = 0;
    mutable bool _dirty = true;            // _world and _worldRotation are stale
    mutable bool _inverseValid = false;    // _inverse is the inverse of _world
    bool _watched = false;
    mutable Mat4 _world{1.f};
    mutable Quat _worldRotation{1, 0, 0, 0};
    // World setters on children map through it; kept until this transform changes.
    mutable Mat4 _inverse{1.f};
};

}  // namespace engine
