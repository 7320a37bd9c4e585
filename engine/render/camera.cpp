/*
 * Turns a camera's transform, lens and the screen size into matrices, and maps points between
 * world and screen with them. The conversions draw on matrices(), which rebuilds its cache only
 * when one of those inputs changed. Enabled cameras also stand in one list shared by all worlds,
 * where main() looks for the current world's camera; onEnable(), onDisable() and the destructor
 * keep that list and each camera's index in it in step.
 */
#include "engine/render/camera.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace engine {

namespace {
// Every enabled camera of every world, in the order they were enabled.
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// The list index stays -1 and the matrix cache empty. A copied index would make the new camera
// believe it is listed, and leaving would then erase the other camera's entry.
Camera::Camera(const Camera& other)
    : Component(other),
      projection(other.projection),
      fieldOfView(other.fieldOfView),
      orthographicSize(other.orthographicSize),
      nearClip(other.nearClip),
      farClip(other.farClip),
      background(other.background) {}

// The list holds plain pointers, so a destroyed camera must not remain in it for main() to follow.
Camera::~Camera() {
    leaveList();
}

void Camera::onEnable() {
    // Enabling twice must not list the camera twice.
    if (_listIndex >= 0) return;
    _listIndex = int(enabledCameras().size());
    enabledCameras().push_back(this);
}

void Camera::onDisable() {
    leaveList();
}

void Camera::leaveList() {
    if (_listIndex < 0) return;
    auto& list = enabledCameras();
    list.erase(list.begin() + _listIndex);
    // Erasing keeps the enabling order, which main() relies on, but moves later cameras down one
    // slot. With three cameras, removing index 1 turns the last one's index from 2 into 1.
    for (size_t i = size_t(_listIndex); i < list.size(); ++i) list[i]->_listIndex = int(i);
    _listIndex = -1;
}

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : enabledCameras()) {
        // The list spans worlds, and a listed camera may still be inactive, so both are checked
        // here.
        if (&c->world() != w || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        // Kept as the fallback while the search for a tagged camera goes on.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return float(Screen::width()) / float(Screen::height());
}

const Camera::Matrices& Camera::matrices() const {
    const Transform& t = transform();
    // Width and height are part of the key because the aspect ratio and the pixel mapping depend
    // on them.
    Lens now{t.position(), t.rotation(), projection, fieldOfView, orthographicSize,
             nearClip, farClip, Screen::width(), Screen::height()};
    if (_hasMatrices && now == _lens) return _matrices;
    _lens = now;
    _hasMatrices = true;
    // The view undoes the camera's placement: move by minus its position, then turn by the
    // conjugate, which is the inverse of a unit quaternion. For an unrotated camera at (0, 0, -10)
    // the world origin gets view z -10 after the flip, hence depth 10.
    Matrices& m = _matrices;
    // The world is left-handed (+Z forward); the view looks down -Z, so flip Z.
    m.view = glm::scale(Mat4(1.f), Vec3(1, 1, -1)) * glm::mat4_cast(glm::conjugate(now.rotation)) *
             glm::translate(Mat4(1.f), -now.position);
    if (projection == Projection::Orthographic) {
        // Size 5 at an aspect of 2 shows 10 units to each side and 5 up and down.
        float h = orthographicSize, w = h * aspect();
        m.projection = glm::ortho(-w, w, -h, h, nearClip, farClip);
    } else {
        m.projection = glm::perspective(fieldOfView * kDegToRad, aspect(), nearClip, farClip);
    }
    m.viewProjection = m.projection * m.view;
    m.inverseViewProjection = glm::inverse(m.viewProjection);
    // The depth along the view axis is minus the view-space z.
    m.mapping = {m.viewProjection, -glm::row(m.view, 2), Vec2(float(now.width), float(now.height))};
    return m;
}

Mat4 Camera::viewMatrix() const {
    return matrices().view;
}

Mat4 Camera::projectionMatrix() const {
    return matrices().projection;
}

Mat4 Camera::viewProjectionMatrix() const {
    return matrices().viewProjection;
}

ScreenMapping Camera::screenMapping() const {
    return matrices().mapping;
}

Vec3 ScreenMapping::map(Vec3 p) const {
    Vec4 clip = clipFrom * Vec4(p, 1.f);
    // Depth is taken from its own row since clip z is not linear in distance under perspective.
    float depth = glm::dot(depthFrom, Vec4(p, 1.f));
    // Points behind a perspective camera project mirrored; callers check the depth's sign.
    float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // Dividing by w gives -1..1 across the screen. An x of 0.5 on a 1920 pixel wide screen becomes
    // 0.75 * 1920 = 1440.
    Vec3 ndc = Vec3(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, depth};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return matrices().mapping.map(world);
}

Vec3 Camera::screenToWorldPoint(Vec3 screenAndDepth) const {
    Ray ray = screenPointToRay(Vec2(screenAndDepth));
    // Depth is measured from the camera along the view axis; the ray starts on the near plane.
    Vec3 forward = transform().forward();
    // The cosine of the angle between the ray and the view axis: how much depth one unit along the
    // ray gains.
    float along = glm::dot(ray.direction, forward);
    // A ray that gains almost no depth cannot reach the requested one, and dividing by it would
    // blow up; the ray's start is returned instead.
    if (along < 1e-6f) return ray.origin;
    float startDepth = glm::dot(ray.origin - transform().position(), forward);
    // With the start at depth 0.3, a requested depth of 10 and a cosine of 0.8, the point lies 9.7
    // / 0.8 = 12.125 units along the ray.
    return ray.at((screenAndDepth.z - startDepth) / along);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    // Inverts the pixel mapping in map(): 1440 of 1920 gives 0.5 again.
    float nx = screen.x / float(Screen::width()) * 2.f - 1.f;
    float ny = screen.y / float(Screen::height()) * 2.f - 1.f;
    const Mat4& inv = matrices().inverseViewProjection;
    // The pixel is unprojected at both ends of the clip range, near (-1) and far (1). The line
    // through the two points is the ray, for perspective and orthographic cameras alike.
    Vec4 nearP = inv * Vec4(nx, ny, -1.f, 1.f);
    Vec4 farP = inv * Vec4(nx, ny, 1.f, 1.f);
    Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

void Camera::bindFields(engine::FieldBinder<Camera>& fields) {
    fields.field("projection", &Camera::projection)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background);
}

}  // namespace engine
