#pragma once
// The flight of one currency icon to its label, shared by CanvasParticleManager and
// UiUtilities: a cubic Bezier bowed sideways, a scale pulse on the way, then the arrival call
// and the icon back to its pool.

#include "engine/math/math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

struct IconFlight {
    engine::Vec3 endPos{0, 0, 0};
    engine::Vec3 side{0, 0, 0};  // unit direction of the bow; zero flies straight
    float curveStrength = 0;     // the bow reaches between 1 and 2 times this far
    float moveDur = 0.6f;
    float targetScale = 1;
    std::function<void()> onComplete;  // once per icon, on arrival
};

// The direction from start to end turned by 90 degrees about z, of unit length; zero when
// start and end (nearly) meet.
engine::Vec3 sideDirection(engine::Vec3 start, engine::Vec3 end);

// A flying icon from the template under `parent` at `pos`, showing `sprite`, at scale 0.
engine::GameObject& spawnFlyingIcon(const engine::GameObject& prf, engine::Vec3 pos,
                                    engine::GameObject* parent, const std::string& sprite);
// Flies the icon from where it is to the flight's end, both control points at
// curveCentre + side x w (w random between curveStrength and twice that).
void flyIcon(engine::GameObject& icon, const std::shared_ptr<const IconFlight>& flight,
             engine::Vec3 curveCentre);

}  // namespace game
