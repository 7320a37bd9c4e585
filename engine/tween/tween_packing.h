#pragma once
// How transform tweens keep their values in the slots' four floats, shared by the files that
// make transform and path tweens.

#include "engine/object/game_object.h"

namespace engine::detail {

inline Transform& transformOf(Object* target) {
    return static_cast<GameObject*>(target)->transform();
}
inline Vec3 xyz(Vec4 v) {
    return Vec3(v);
}
inline Vec4 toVec4(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(Vec4 v) {
    return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace engine::detail
