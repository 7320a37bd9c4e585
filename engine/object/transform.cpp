#include "engine/object/transform.h"

#include "engine/object/game_object.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cstring>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

namespace {
uint64_t gWatchedChanges = 0;
}  // namespace

uint64_t Transform::watchedChanges() {
    return gWatchedChanges;
}

void Transform::noteSiblingMove() {
    if (_watched) ++gWatchedChanges;
}

void Transform::markDirty() {
    // Children of a dirty transform are dirty already, and a reader of the count read the
    // matrix, which cleaned it: one count per clean-to-dirty step is enough.
    if (_dirty) return;
    _dirty = true;
    _inverseValid = false;
    ++_changes;
    if (_watched) ++gWatchedChanges;
    for (size_t i = 0; i < _owner->childCount(); ++i) _owner->child(i).transform().markDirty();
}

namespace {
// Bit for bit, so that a zero of the other sign is a change: it can turn an angle read back.
template <class T>
bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// A value set to what it was changes nothing: the cached matrices stay, and readers of the
// count see no change (a follower placed where it stands every frame is no move).
void Transform::setLocalPosition(Vec3 p) {
    if (same(p, _localPosition)) return;
    _localPosition = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    q = glm::normalize(q);
    if (same(q, _localRotation)) return;
    _localRotation = q;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    if (same(s, _localScale)) return;
    _localScale = s;
    markDirty();
}

void Transform::setLocal(Vec3 position, Quat rotation, Vec3 scale) {
    rotation = glm::normalize(rotation);
    if (same(position, _localPosition) && same(rotation, _localRotation) && same(scale, _localScale)) return;
    _localPosition = position;
    _localRotation = rotation;
    _localScale = scale;
    markDirty();
}

namespace {

// Translation * rotation * scale, written out: the same numbers the three 4 x 4 products give.
Mat4 composeTRS(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    Mat4 m;
    m[0] = Vec4(r[0] * scale.x, 0.f);
    m[1] = Vec4(r[1] * scale.y, 0.f);
    m[2] = Vec4(r[2] * scale.z, 0.f);
    m[3] = Vec4(position, 1.f);
    return m;
}

// parent * local for two affine matrices (last row 0 0 0 1, as every transform's is): the
// terms of the 4 x 4 product that are known zeros are left out, in the product's own order.
Mat4 affineProduct(const Mat4& parent, const Mat4& local) {
    const Vec3 a0(parent[0]), a1(parent[1]), a2(parent[2]), a3(parent[3]);
    Mat4 m;
    for (int c = 0; c < 3; ++c) m[c] = Vec4(a0 * local[c][0] + a1 * local[c][1] + a2 * local[c][2], 0.f);
    m[3] = Vec4(a0 * local[3][0] + a1 * local[3][1] + a2 * local[3][2] + a3, 1.f);
    return m;
}

}  // namespace

const Mat4& Transform::localToWorld() const {
    if (_dirty) {
        Mat4 local = composeTRS(_localPosition, _localRotation, _localScale);
        if (Transform* p = parent()) {
            _world = affineProduct(p->localToWorld(), local);
            _worldRotation = p->rotation() * _localRotation;
        } else {
            _world = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
    }
    return _world;
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    localToWorld();
    return _worldRotation;
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

void Transform::setPosition(Vec3 p) {
    if (Transform* parentT = parent())
        setLocalPosition(parentT->inverseTransformPoint(p));
    else
        setLocalPosition(p);
}

void Transform::setRotation(Quat q) {
    if (Transform* parentT = parent())
        setLocalRotation(glm::conjugate(parentT->rotation()) * q);
    else
        setLocalRotation(q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.f));
}

const Mat4& Transform::worldInverse() const {
    const Mat4& world = localToWorld();
    if (!_inverseValid) {
        // Translation, rotation and scale down the tree keep the matrix affine: inverting its
        // 3 x 3 part is a fraction of a full 4 x 4 inverse.
        _inverse = glm::affineInverse(world);
        _inverseValid = true;
    }
    return _inverse;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // A parent's inverse serves every world move of its children until it moves itself.
    return Vec3(worldInverse() * Vec4(world, 1.f));
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

}  // namespace engine
