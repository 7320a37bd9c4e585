#pragma once
// A character that walks over its surface's navigation mesh as a member of the surface's
// Detour crowd: it plans a path to its destination, steers around other agents, and each
// frame its position and heading drive its object's transform.
//
//   agent.setEnabled(true);            // joins the crowd at the object's position
//   agent.setDestination(target);
//   each frame: if (!agent.pathPending() && agent.remainingDistance() < 0.1f) arrived();
//   agent.setEnabled(false);           // leaves the crowd; the path is dropped
//
// The agent uses the surface in its parents, else the enabled surface whose mesh lies under
// it, else the world's first surface. Its crowd moves during the surface's after-update, in
// steps of at most its surface's crowd.maxStep, 1/30 s (see NavSurface).
//
// Never lost: an agent that joins, is warped or finds itself off the mesh (a carved obstacle
// appeared under it) is placed on the nearest point of the mesh, and that placement is logged
// once. A destination off the mesh is moved to the nearest point of the mesh; a destination
// that cannot be reached ends the path at the reachable point nearest to it (pathPartial()).
// Fields are read every frame; changes take effect at the next crowd update.

#include "engine/assets/field_binder.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

struct dtCrowdAgent;

namespace engine {

class NavSurface;
class NavWorld;

class NavAgent : public Component {
public:
    // Its fields in data, declared once (see engine/assets/field_list.h).
    static void bindFields(engine::FieldBinder<NavAgent>& fields);
    float speed = 3.5f;            // top speed, units per second
    float acceleration = 8.f;      // units per second squared
    float angularSpeed = 120.f;    // degrees per second the object turns toward its velocity
    float stoppingDistance = 0.f;  // the agent brakes once this close to the end of its path
    float radius = 0.3f;
    float height = 2.f;
    bool isStopped = false;  // brakes and holds still, keeping the path

    NavAgent() = default;
    NavAgent(const NavAgent& other);  // settings only: a clone starts without a path

    // Sends the agent to the point of the mesh nearest `target`. False when the agent is not
    // enabled on an active object.
    bool setDestination(Vec3 target);
    // The requested point moved onto the mesh (the request itself until the agent has a mesh).
    Vec3 destination() const { return _destination; }
    bool hasDestination() const { return _hasDestination; }
    void resetPath();
    // Moves the agent (and its object) to the mesh point nearest `position`, dropping its path.
    // False when there is no mesh to stand on.
    bool warp(Vec3 position);

    // A destination is set but its path is not planned yet.
    bool pathPending() const;
    bool hasPath() const;
    // The planned path stops short of the destination, which cannot be reached.
    bool pathPartial() const;
    // Along the path to its end; 0 without a destination, infinity while unknown (pending).
    float remainingDistance() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const { return _crowdIndex >= 0; }
    NavSurface* surface() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavSurface;
    enum class Seat { Seated, NoMesh, CrowdFull };

    Seat seat(NavWorld& nav);
    void leaveCrowd(NavWorld* nav);
    // Gives a newly seated agent the velocity it had in its old crowd.
    void keepVelocity(NavWorld& nav, Vec3 velocity);
    void beforeStep(NavWorld& nav);
    void afterStep(NavWorld& nav, float dt);
    void checkHeadway(NavWorld& nav, bool walking, float remaining, float dt);
    void sendDestination(NavWorld& nav);
    void pushParameters(NavWorld& nav);
    float effectiveSpeed() const { return isStopped || _braking ? 0.f : speed; }
    unsigned char steering() const;
    const dtCrowdAgent* crowdAgent() const;

    Handle<NavSurface> _surface;
    int _crowdIndex = -1;
    bool _hasDestination = false;
    bool _destinationSent = false;
    bool _braking = false;
    bool _finalApproach = false;
    // Headway: two agents walking head-on into each other in a narrow place can hold each
    // other up for good, each avoiding straight into the other. One whose path has not
    // shortened for a while steps aside to its right for a moment, then walks on.
    float _headwayClock = 0;      // seconds since the last check
    float _headwayRemaining = 0;  // along the path at the last check
    float _sidestep = 0;          // seconds left stepping aside
    Vec3 _requested{0, 0, 0};
    Vec3 _destination{0, 0, 0};
    Vec3 _written{0, 0, 0};                   // the position this agent last gave its transform
    float _pushed[5] = {-1, -1, -1, -1, -1};  // radius, height, speed, acceleration, steering in the crowd
};

}  // namespace engine
