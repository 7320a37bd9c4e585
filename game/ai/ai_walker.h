#pragma once
// What a worker's mover needs of its navigation agent. Destinations and distances are in
// world units; the agent stops short of its destination by its stopping distance.

#include "engine/math/math.h"

namespace game {

class AI_Walker {
public:
    virtual ~AI_Walker() = default;

    virtual void setEnabled(bool enabled) = 0;
    virtual void setDestination(engine::Vec3 target) = 0;
    // Where the agent is headed, which may be the target moved onto walkable ground.
    virtual engine::Vec3 destination() const = 0;
    virtual float stoppingDistance() const = 0;
    // How far from its centre the agent keeps other agents.
    virtual float radius() const = 0;
    virtual float remainingDistance() const = 0;
    virtual bool pathPending() const = 0;
    virtual void setSpeed(float unitsPerSecond) = 0;
};

}  // namespace game
