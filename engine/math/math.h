#pragma once
// Vector maths for the whole tree, on glm. Conventions (the game's authored data relies on them):
// Y is up, +Z is forward, +X is right (a left-handed frame); angles in data are degrees;
// Euler angles apply Z first, then X, then Y.

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline Vec3 forwardAxis() {
    return {0, 0, 1};
}
inline Vec3 upAxis() {
    return {0, 1, 0};
}
inline Vec3 rightAxis() {
    return {1, 0, 0};
}

// glm::angleAxis, bit for bit, without the sine and cosine of a zero angle (an axis that does
// not turn): sin(+-0) is +-0 and cos(+-0) is 1.
inline Quat turnAbout(float radians, Vec3 axis) {
    const float half = radians * 0.5f;
    if (half == 0.f) return Quat(1.f, axis * half);
    return glm::angleAxis(radians, axis);
}

// Rotation from Euler angles in degrees (Z, then X, then Y).
inline Quat eulerToQuat(Vec3 degrees) {
    Quat qx = turnAbout(degrees.x * kDegToRad, Vec3(1, 0, 0));
    Quat qy = turnAbout(degrees.y * kDegToRad, Vec3(0, 1, 0));
    Quat qz = turnAbout(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

// Euler angles in degrees, each in [0, 360), the inverse of eulerToQuat.
Vec3 quatToEuler(Quat q);

// The rotation that turns +Z to `forward` with `up` as close to up as possible.
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float inverseLerp(float a, float b, float v) {
    return a == b ? 0.f : clamp01((v - a) / (b - a));
}
// Wraps an angle in degrees into (-180, 180].
float deltaAngle(float fromDegrees, float toDegrees);
inline Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace engine
