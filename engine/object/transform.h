#pragma once
// Position, rotation and scale of a game object, relative to its parent. Every game object
// has exactly one, embedded in it. The link to the parent lives here (GameObject::parent()
// reads it); children and sibling order belong to GameObject.
//
// The setters and the readers of cached world values are inline: a write reads and writes one
// cache line (the first of the transform, aligned), and a clean read is a test and a load.

#include "engine/math/math.h"

#include <cstdint>
#include <cstring>

namespace engine {

class GameObject;

class alignas(64) Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }
    Transform* parent() const { return _parent; }

    // Local values, relative to the parent.
    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    Vec3 localEulerAngles() const { return quatToEuler(_localRotation); }
    // A value set to what it was, bit for bit, changes nothing: the cached matrices stay, and
    // readers of the count see no change (a follower placed where it stands every frame is no
    // move). A zero of the other sign is a change: it can turn an angle read back.
    void setLocalPosition(Vec3 p) {
        if (same(p, _localPosition)) return;
        _localPosition = p;
        markDirty();
    }
    void setLocalRotation(Quat q) {
        q = glm::normalize(q);
        if (same(q, _localRotation)) return;
        _localRotation = q;
        markDirty();
    }
    // For a rotation of unit length already, to within rounding (a tween's, made of unit ones):
    // kept as given, without normalizing it again.
    void setUnitLocalRotation(Quat q) {
        if (same(q, _localRotation)) return;
        _localRotation = q;
        markDirty();
    }
    void setLocalScale(Vec3 s) {
        if (same(s, _localScale)) return;
        _localScale = s;
        markDirty();
    }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
    void setLocal(Vec3 position, Quat rotation, Vec3 scale);

    // World values.
    Vec3 position() const { return Vec3(localToWorld()[3]); }
    Quat rotation() const {
        localToWorld();
        return _worldRotation;
    }
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setPosition(Vec3 p) { setLocalPosition(_parent ? _parent->inverseTransformPoint(p) : p); }
    // World rotations compose with the parent's kept world rotation: no matrix is inverted.
    void setRotation(Quat q) { setLocalRotation(_parent ? glm::conjugate(_parent->rotation()) * q : q); }
    void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    const Mat4& localToWorld() const {
        if (_dirty) updateWorld();
        return _world;
    }
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }
    // A parent's inverse serves every world move of its children until it moves itself.
    Vec3 inverseTransformPoint(Vec3 world) const { return Vec3(worldInverse() * Vec4(world, 1.f)); }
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
    // Children of a dirty transform are dirty already, and a reader of the count read the
    // matrix, which cleaned it: only a clean-to-dirty step counts and walks the children.
    void markDirty() {
        if (!_dirty) dirtyFromClean();
    }
    void dirtyFromClean();
    void noteSiblingMove();
    void updateWorld() const;
    const Mat4& worldInverse() const {
        localToWorld();
        if (!_inverseValid) updateInverse();
        return _inverse;
    }
    void updateInverse() const;

    template <class T>
    static bool same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // A rotation compared in its register: the bytes compared above go through the stack, and
    // reading half of a just-written register back there waits on the store.
    static bool same(const Quat& a, const Quat& b) {
        using Bits = uint32_t __attribute__((vector_size(16)));
        Bits x, y;
        std::memcpy(&x, &a, sizeof(x));
        std::memcpy(&y, &b, sizeof(y));
        Bits d = x ^ y;
        d |= __builtin_shufflevector(d, d, 2, 3, 0, 1);
        d |= __builtin_shufflevector(d, d, 1, 0, 3, 2);
        return d[0] == 0;
    }

    // The first cache line: everything a setter reads or writes, the parent link included, so
    // that a tween's write misses at most once.
    GameObject* _owner;
    Transform* _parent = nullptr;  // GameObject keeps it in step with the tree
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
