#pragma once
// A camera component: perspective or orthographic projection from its object's transform,
// looking along the object's +Z. The camera tagged "MainCamera" (or, failing that, the first
// enabled camera) is the main one; the renderer draws through it and world-to-screen
// projection uses it.

#include "engine/enum_table/enum_table.h"
#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"

#include <optional>

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

// World points to screen pixels with a camera's matrices of one moment, for mapping many points;
// `from` folds an object's local-to-world matrix in, so its local points map with one product.
struct ScreenMapping {
    Mat4 clipFrom{1.f};   // clip space from the mapped space
    Vec4 depthFrom{0.f};  // the depth along the view axis, as a row: dot(depthFrom, (p, 1))
    Vec2 screen{1, 1};    // the screen's size in pixels

    ScreenMapping from(const Mat4& toWorld) const { return {clipFrom * toWorld, depthFrom * toWorld, screen}; }
    // Screen pixels (origin bottom left) and depth along the view axis; a point behind the
    // camera has a negative z.
    Vec3 map(Vec3 p) const;
    bool operator==(const ScreenMapping&) const = default;
};

class Camera : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<Camera>& fields);
    enum class Projection { Perspective, Orthographic };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000.f;
    Color background{0.19f, 0.30f, 0.47f, 1.f};

    Camera() = default;
    Camera(const Camera& other);  // settings only: a copy joins the enabled cameras when enabled
    ~Camera() override;

    // The main camera of the current world, or null: its enabled camera tagged "MainCamera",
    // else its first enabled camera. Read from the list of enabled cameras, without a walk
    // of the scene (badges and labels ask for it every frame).
    static Camera* main();

    void onEnable() override;
    void onDisable() override;

    // The matrices are kept from one call to the next while the camera's world placement, lens
    // and the screen stay the same: badges, labels and canvases map points every frame.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const;
    ScreenMapping screenMapping() const;
    float aspect() const;

    // Screen pixels (origin bottom left) and depth along the view axis; a point behind the
    // camera has a negative z.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // A screen point at `depth` world units in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screenAndDepth) const;
    Ray screenPointToRay(Vec2 screen) const;

private:
    // Everything the matrices are made from.
    struct Lens {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Projection projection = Projection::Perspective;
        float fieldOfView = 0, orthographicSize = 0, nearClip = 0, farClip = 0;
        int width = 0, height = 0;
        bool operator==(const Lens&) const = default;
    };
    struct Matrices {
        Mat4 view{1.f}, projection{1.f}, viewProjection{1.f}, inverseViewProjection{1.f};
        ScreenMapping mapping;
    };
    const Matrices& matrices() const;
    void leaveList();

    int _listIndex = -1;
    mutable Lens _lens;
    mutable bool _hasMatrices = false;
    mutable Matrices _matrices;
};

constexpr auto enumTable(Camera::Projection) {
    return engine::makeEnumTable<Camera::Projection>(
        "Projection", {
        {"Perspective", Camera::Projection::Perspective},
        {"Orthographic", Camera::Projection::Orthographic}});
}

}  // namespace engine
