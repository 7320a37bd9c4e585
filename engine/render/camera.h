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

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    float aspect() const;

    // Screen pixels (origin bottom left) and depth along the view axis; a point behind the
    // camera has a negative z.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // A screen point at `depth` world units in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screenAndDepth) const;
    Ray screenPointToRay(Vec2 screen) const;

private:
    void leaveList();
    int _listIndex = -1;
};

constexpr auto enumTable(Camera::Projection) {
    return engine::makeEnumTable<Camera::Projection>(
        "Projection", {
        {"Perspective", Camera::Projection::Perspective},
        {"Orthographic", Camera::Projection::Orthographic}});
}

}  // namespace engine
