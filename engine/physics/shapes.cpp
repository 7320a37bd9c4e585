/*
 * Finds contacts between spheres and oriented boxes, and the point where a ray enters one.
 * overlap() picks a pair test by kind: sphere tests compare a closest point with the radius, while
 * two boxes go through a separating axis search. Normals run from b toward a, so a swapped pair
 * has its normal flipped back. Box work happens in the box's own axes, with results rotated back
 * to the world. The functions keep no state between calls.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
Vec3 axisOf(const WorldShape& box, int i) {
    // The comparisons become 0 or 1, so i = 1 gives (0, 1, 0), turned into the world by the
    // rotation.
    return box.rotation * Vec3(i == 0, i == 1, i == 2);
}

float projectedRadius(const WorldShape& box, const Vec3 axes[3], Vec3 onto) {
    // Half the length of the box's shadow on `onto`, which must be unit length for a true
    // distance. An unrotated box with half (1, 2, 3) gives 2 along y.
    return box.half.x * std::abs(glm::dot(axes[0], onto)) + box.half.y * std::abs(glm::dot(axes[1], onto)) +
           box.half.z * std::abs(glm::dot(axes[2], onto));
}

// The fallback is returned as it is, so callers pass one that is already unit length.
Vec3 safeNormal(Vec3 v, Vec3 fallback) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

std::optional<Contact> sphereSphere(const WorldShape& a, const WorldShape& b) {
    Vec3 d = a.center - b.center;
    float r = a.radius + b.radius;
    // Comparing squares avoids a root. Spheres that just touch still count as a contact.
    if (glm::dot(d, d) > r * r) return std::nullopt;
    Vec3 n = safeNormal(d, upAxis());
    return Contact{b.center + n * b.radius, n};
}

// a is a sphere, b a box.
std::optional<Contact> sphereBox(const WorldShape& a, const WorldShape& b) {
    // With the sphere's centre inside the box, q is that centre and d has no usable direction, so
    // the normal falls back to the line between the centres, then to up.
    Vec3 q = b.closestPoint(a.center);
    Vec3 d = a.center - q;
    if (glm::dot(d, d) > a.radius * a.radius) return std::nullopt;
    return Contact{q, safeNormal(d, safeNormal(a.center - b.center, upAxis()))};
}

std::optional<Contact> boxBox(const WorldShape& a, const WorldShape& b) {
    Vec3 ax[3] = {axisOf(a, 0), axisOf(a, 1), axisOf(a, 2)};
    Vec3 bx[3] = {axisOf(b, 0), axisOf(b, 1), axisOf(b, 2)};
    Vec3 d = a.center - b.center;
    float best = std::numeric_limits<float>::max();
    Vec3 bestAxis = upAxis();
    // Returns false when the axis separates the boxes, which ends the search. Otherwise it keeps
    // the axis of least overlap.
    auto test = [&](Vec3 axis) {
        float len = glm::length(axis);
        if (len < 1e-5f) return true;  // parallel edges: covered by the face axes
        axis /= len;
        // Two boxes of half size 1 whose centres are 1.5 apart along x overlap by 1 + 1 - 1.5 =
        // 0.5 on that axis.
        float depth =
            projectedRadius(a, ax, axis) + projectedRadius(b, bx, axis) - std::abs(glm::dot(d, axis));
        if (depth < 0) return false;
        if (depth < best) {
            best = depth;
            // d points from b to a, so an axis facing against it is turned round.
            bestAxis = glm::dot(d, axis) < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(ax[i]) || !test(bx[i])) return std::nullopt;
    // Two boxes can be apart with no face axis showing it, when an edge passes an edge. The nine
    // cross products cover that.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(ax[i], bx[j]))) return std::nullopt;
    Vec3 point = (a.closestPoint(b.center) + b.closestPoint(a.center)) * 0.5f;
    return Contact{point, bestAxis};
}
}  // namespace

Aabb WorldShape::bounds() const {
    if (kind == Kind::Sphere) return {center - Vec3(radius), center + Vec3(radius)};
    Mat4 r = glm::mat4_cast(rotation);
    Vec3 extent(0);
    // Column i is the box's axis i in the world. A cube of half size 1 turned 45 degrees about z
    // reaches 0.707 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i) extent += glm::abs(Vec3(r[i])) * half[i];
    return {center - extent, center + extent};
}

Vec3 WorldShape::closestPoint(Vec3 p) const {
    if (kind == Kind::Sphere) {
        Vec3 d = p - center;
        float len = glm::length(d);
        return len <= radius ? p : center + d * (radius / len);
    }
    Vec3 local = glm::inverse(rotation) * (p - center);
    local = glm::clamp(local, -half, half);
    return center + rotation * local;
}

std::optional<Contact> overlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return sphereSphere(a, b);
    if (a.kind == K::Sphere) return sphereBox(a, b);
    if (b.kind == K::Sphere) {
        auto c = sphereBox(b, a);
        if (c) c->normal = -c->normal;
        return c;
    }
    return boxBox(a, b);
}

std::optional<ShapeHit> raycast(const WorldShape& shape, const Ray& ray, float maxDistance) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        Vec3 m = ray.origin - shape.center;
        float c = glm::dot(m, m) - shape.radius * shape.radius;
        if (c < 0) return std::nullopt;
        float b = glm::dot(m, ray.direction);
        // This short form of the quadratic needs a unit direction. From 5 units away, straight at
        // a sphere of radius 1: c = 24, b = -5, disc = 1, so t = 5 - 1 = 4.
        float disc = b * b - c;
        if (b > 0 || disc < 0) return std::nullopt;
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return std::nullopt;
        Vec3 point = ray.at(t);
        return ShapeHit{t, point, safeNormal(point - shape.center, -ray.direction)};
    }
    // Rotation keeps lengths, so a distance found in the box's frame also holds along the world
    // ray.
    Quat inv = glm::inverse(shape.rotation);
    Vec3 o = inv * (ray.origin - shape.center);
    Vec3 d = inv * ray.direction;
    if (std::abs(o.x) < shape.half.x && std::abs(o.y) < shape.half.y && std::abs(o.z) < shape.half.z)
        return std::nullopt;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to these two faces, so dividing by d[i] is avoided. It misses if
        // it lies outside them, else this axis sets no limit.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < -shape.half[i] || o[i] > shape.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-shape.half[i] - o[i]) / d[i];
        float t2 = (shape.half[i] - o[i]) / d[i];
        float sign = -1;  // entering through the face on the negative side
        // A negative direction meets the positive face first, so the two distances and the sign
        // swap.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        // The ray is inside the box once it has entered all three slabs, so the latest entry gives
        // the hit and its face.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
    Vec3 n(0);
    n[enterAxis] = enterSign;
    return ShapeHit{tEnter, ray.at(tEnter), shape.rotation * n};
}

}  // namespace engine
