#include "engine/object/transform.h"

#include "engine/object/game_object.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <cstddef>

namespace engine {

namespace {
uint64_t gWatchedChanges = 0;
}  // namespace

uint64_t Transform::watchedChanges() {
    return gWatchedChanges;
}

void Transform::noteSiblingMove() {
    if (_watched) ++gWatchedChanges;
}

void Transform::dirtyFromClean() {
    static_assert(offsetof(Transform, _watched) < 64, "a setter's fields share the first line");
    _dirty = true;
    _inverseValid = false;
    ++_changes;
    if (_watched) ++gWatchedChanges;
    for (size_t i = 0; i < _owner->childCount(); ++i) _owner->child(i).transform().markDirty();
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

void Transform::updateWorld() const {
    Mat4 local = composeTRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        _world = affineProduct(_parent->localToWorld(), local);
        _worldRotation = _parent->rotation() * _localRotation;
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

Vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

void Transform::updateInverse() const {
    // Translation, rotation and scale down the tree keep the matrix affine: inverting its
    // 3 x 3 part is a fraction of a full 4 x 4 inverse.
    _inverse = glm::affineInverse(_world);
    _inverseValid = true;
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

}  // namespace engine
