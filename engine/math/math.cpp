/*
 * Converts rotations to degrees and builds one from a direction, with wrap360 folding angles into
 * a single turn for quatToEuler and deltaAngle.
 */
#include "engine/math/math.h"

namespace engine {

namespace {
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (d >= 360.f) d -= 360.f;
    return d;
}
}  // namespace

Vec3 quatToEuler(Quat q) {
    // Inverse of R = Ry * Rx * Rz: read the rotation matrix entries.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column-major: m[col][row].
    float sinX = -m[2][1];
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, y and z turn about the same axis, so y takes the whole
        // turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = d > 1 ? 1 : d;
    return 2.f * std::acos(d) * kRadToDeg;
}

float deltaAngle(float fromDegrees, float toDegrees) {
    float d = wrap360(toDegrees - fromDegrees);
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    return d > 180.f ? d - 360.f : d;
}

}  // namespace engine
