#pragma once
// World-space collider shapes and the tests the physics step and rays run on them.

#include "engine/math/math.h"
#include "engine/render/camera.h"

#include <optional>

namespace engine {

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Quat rotation{1, 0, 0, 0};  // box
    Vec3 half{0, 0, 0};         // box: half the size along its own axes
    float radius = 0;           // sphere

    Aabb bounds() const;
    Vec3 closestPoint(Vec3 p) const;
};

struct Contact {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // unit, pointing from b toward a
};

// Whether two shapes touch, with an approximate contact.
std::optional<Contact> overlap(const WorldShape& a, const WorldShape& b);

struct ShapeHit {
    float distance = 0;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
};

// The first point where the ray enters the shape within maxDistance. A ray that starts inside
// the shape does not hit it.
std::optional<ShapeHit> raycast(const WorldShape& shape, const Ray& ray, float maxDistance);

}  // namespace engine
