#include "engine/render/mesh_shapes.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 12;     // pole to pole of a sphere

void addTriangle(MeshShape& s, uint32_t a, uint32_t b, uint32_t c) {
    s.indices.insert(s.indices.end(), {a, b, c});
}

// A quad whose corners a, b, c, d run counter-clockwise about `normal`.
void addQuad(MeshShape& s, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    uint32_t base = uint32_t(s.vertices.size());
    for (Vec3 p : {a, b, c, d}) s.vertices.push_back({p, normal});
    addTriangle(s, base, base + 1, base + 2);
    addTriangle(s, base, base + 2, base + 3);
}

MeshShape box() {
    MeshShape s;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // u × v = +axis, so flip u on the negative side to keep the winding outward.
            u *= sign;
            Vec3 c = n * h;
            addQuad(s, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    }
    return s;
}

MeshShape plane() {
    MeshShape s;
    const float h = 5.f;
    addQuad(s, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return s;
}

// A surface of revolution about Y through `profile` (radius, height, normal in the XY plane),
// listed from the bottom up.
struct ProfilePoint {
    float radius, y;
    Vec2 normal;
};

void revolve(MeshShape& s, const std::vector<ProfilePoint>& profile) {
    uint32_t base = uint32_t(s.vertices.size());
    for (const ProfilePoint& p : profile) {
        for (int i = 0; i <= kSegments; ++i) {
            float a = 2 * kPi * float(i) / kSegments;
            float cx = std::cos(a), cz = std::sin(a);
            s.vertices.push_back(
                {{p.radius * cx, p.y, p.radius * cz}, {p.normal.x * cx, p.normal.y, p.normal.x * cz}});
        }
    }
    const uint32_t row = kSegments + 1;
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t i = 0; i < uint32_t(kSegments); ++i) {
            uint32_t a = base + r * row + i, b = a + 1, c = a + row, d = c + 1;
            // Going up (c) then round (b) is counter-clockwise seen from outside.
            addTriangle(s, a, c, b);
            addTriangle(s, b, c, d);
        }
    }
}

void addCap(MeshShape& s, float y, float radius, float up) {
    uint32_t centre = uint32_t(s.vertices.size());
    s.vertices.push_back({{0, y, 0}, {0, up, 0}});
    for (int i = 0; i <= kSegments; ++i) {
        float a = 2 * kPi * float(i) / kSegments;
        s.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0}});
    }
    for (uint32_t i = 1; i <= uint32_t(kSegments); ++i) {
        if (up > 0)
            addTriangle(s, centre, centre + i + 1, centre + i);
        else
            addTriangle(s, centre, centre + i, centre + i + 1);
    }
}

// Half-sphere rings from `fromAngle` to `toAngle` (radians from the equator, + up), centred at cy.
void addArc(std::vector<ProfilePoint>& profile, float radius, float cy, float fromAngle, float toAngle,
            int steps) {
    for (int i = 0; i <= steps; ++i) {
        float t = fromAngle + (toAngle - fromAngle) * float(i) / float(steps);
        profile.push_back({radius * std::cos(t), cy + radius * std::sin(t), {std::cos(t), std::sin(t)}});
    }
}

MeshShape sphere() {
    MeshShape s;
    std::vector<ProfilePoint> profile;
    addArc(profile, 0.5f, 0, -kPi / 2, kPi / 2, kRings);
    revolve(s, profile);
    return s;
}

MeshShape cylinder() {
    MeshShape s;
    revolve(s, {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}});
    addCap(s, 1, 0.5f, 1);
    addCap(s, -1, 0.5f, -1);
    return s;
}

MeshShape capsule() {
    MeshShape s;
    std::vector<ProfilePoint> profile;
    addArc(profile, 0.5f, -0.5f, -kPi / 2, 0, kRings / 2);
    addArc(profile, 0.5f, 0.5f, 0, kPi / 2, kRings / 2);
    revolve(s, profile);
    return s;
}
}  // namespace

MeshShape makeMeshShape(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Sphere:
            return sphere();
        case MeshKind::Cylinder:
            return cylinder();
        case MeshKind::Capsule:
            return capsule();
        case MeshKind::Plane:
            return plane();
    }
    return box();
}

}  // namespace engine
