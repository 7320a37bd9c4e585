/*
 * Keeps an agent's transform in step with its slot in a Detour crowd. Around a crowd update,
 * beforeStep hands over changed settings and an unsent destination, and afterStep copies the
 * simulated position back, turns the object and watches its progress. _crowdIndex ties the two
 * sides together and is negative while the agent has no slot. _hasDestination records the wish and
 * _destinationSent whether the crowd has accepted it, so a refused request or a new slot can be
 * served again from _requested.
 */
#include "engine/nav/nav_agent.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/log/log.h"
#include "engine/nav/nav_run_crowd.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kOffMeshHorizontal = 0.1f;  // further than this from the mesh counts as off it
constexpr float kMovedByOthers = 1e-3f;     // a transform moved this far by other code re-seats the agent
// Within this many radii of the end of its path an agent stops avoiding: Detour's avoidance
// brakes for walls ahead, and a destination by a wall would never be reached.
constexpr float kFinalApproachRadii = 4.f;
// An agent whose path has not shortened by kHeadwayStep in kHeadwaySeconds steps aside to its
// right at kSidestepShare of its speed for kSidestepSeconds.
constexpr float kHeadwaySeconds = 2.f;
constexpr float kHeadwayStep = 0.25f;
constexpr float kSidestepSeconds = 0.5f;
constexpr float kSidestepShare = 0.6f;

Vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}

bool isPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

// The surface, slot index and path state stay at their defaults. Two agents holding the same
// _crowdIndex would both drive, and later remove, one crowd slot.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      isStopped(other.isStopped) {}

// Null stands for every way of not being simulated: no slot, no surface, no crowd or an inactive
// slot. The queries below turn it into no path or zero velocity.
const dtCrowdAgent* NavAgent::crowdAgent() const {
    if (_crowdIndex < 0) return nullptr;
    NavSurface* s = _surface.get();
    NavWorld* nav = s ? s->navWorld() : nullptr;
    if (!nav || !nav->crowd()) return nullptr;
    const dtCrowdAgent* ag = nav->crowd()->getAgent(_crowdIndex);
    return ag && ag->active ? ag : nullptr;
}

void NavAgent::onEnable() {
    NavSurface::attach(*this);
}

void NavAgent::onDisable() {
    // Comes before the resets below, while _crowdIndex still names the slot.
    if (NavSurface* s = _surface.get()) s->removeAgent(*this);
    _surface.reset();
    _crowdIndex = -1;
    _hasDestination = false;
    _destinationSent = false;
    _braking = false;
}

// Takes a new slot at the mesh point nearest the object. An old slot has to be released through
// leaveCrowd first, because the index is overwritten here without freeing it.
NavAgent::Seat NavAgent::seat(NavWorld& nav) {
    _crowdIndex = -1;
    if (!nav.crowd()) return Seat::NoMesh;
    Vec3 p = transform().position();
    auto point = nav.nearestPoint(p);
    if (!point) return Seat::NoMesh;
    Vec3 d = point->position - p;
    // Height has its own limit: the mesh follows the ground only to within its cell height, so an
    // object standing properly can be a little above or below it.
    bool offMesh = glm::length(Vec2(d.x, d.z)) > kOffMeshHorizontal ||
                   std::abs(d.y) > nav.settings().agentMaxClimb + nav.settings().cellHeight * 2;

    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = effectiveSpeed();
    params.collisionQueryRange = radius * navQueryRadii();
    params.pathOptimizationRange = radius * 30;
    params.updateFlags = steering();
    float pos[3] = {point->position.x, point->position.y, point->position.z};
    int index = nav.crowd()->addAgent(pos, &params);
    if (index < 0) return Seat::CrowdFull;
    _crowdIndex = index;
    // Same order as wanted in pushParameters, so that the next step finds nothing changed and
    // sends nothing.
    _pushed[0] = radius;
    _pushed[1] = height;
    _pushed[2] = params.maxSpeed;
    _pushed[3] = acceleration;
    _pushed[4] = float(params.updateFlags);
    if (offMesh)
        log::warning("Navigation agent was off the mesh and was placed on the nearest point", name());
    transform().setPosition(point->position);
    _written = transform().position();
    // A new slot knows nothing of the old target, so a destination that outlived the previous slot
    // is requested again.
    _destinationSent = false;
    if (_hasDestination) sendDestination(nav);
    return Seat::Seated;
}

void NavAgent::leaveCrowd(NavWorld* nav) {
    if (_crowdIndex >= 0 && nav && nav->crowd()) nav->crowd()->removeAgent(_crowdIndex);
    _crowdIndex = -1;
}

// For use after seat, since Detour starts an added agent at rest. Current, avoidance-adjusted and
// desired velocity are all set, so the next step accelerates from this motion and not from zero.
void NavAgent::keepVelocity(NavWorld& nav, Vec3 velocity) {
    if (_crowdIndex < 0 || !nav.crowd()) return;
    dtCrowdAgent* ag = nav.crowd()->getEditableAgent(_crowdIndex);
    if (!ag || !ag->active) return;
    for (int k = 0; k < 3; ++k) ag->vel[k] = ag->nvel[k] = ag->dvel[k] = velocity[k];
}

bool NavAgent::setDestination(Vec3 target) {
    if (!isActiveAndEnabled()) return false;
    _hasDestination = true;
    _requested = target;
    _destination = target;
    _destinationSent = false;
    _braking = false;
    _finalApproach = false;
    _headwayClock = 0;
    _headwayRemaining = std::numeric_limits<float>::infinity();
    _sidestep = 0;
    // Without a slot the request just waits: seat or beforeStep sends it later, and the result is
    // still true.
    NavSurface* s = _surface.get();
    if (_crowdIndex >= 0 && s && s->navWorld()) sendDestination(*s->navWorld());
    return true;
}

// Every early return leaves _destinationSent false, which makes beforeStep try again. The search
// starts from _requested, not from the already moved _destination, so a retry on a changed mesh
// still aims at what the caller asked for.
void NavAgent::sendDestination(NavWorld& nav) {
    auto point = nav.nearestPoint(_requested);
    if (!point || _crowdIndex < 0) return;
    float pos[3] = {point->position.x, point->position.y, point->position.z};
    if (!nav.crowd()->requestMoveTarget(_crowdIndex, point->polygon, pos)) return;
    _destination = point->position;
    _destinationSent = true;
}

void NavAgent::resetPath() {
    _hasDestination = false;
    _destinationSent = false;
    _braking = false;
    NavSurface* s = _surface.get();
    if (_crowdIndex >= 0 && s && s->navWorld()) s->navWorld()->crowd()->resetMoveTarget(_crowdIndex);
}

bool NavAgent::warp(Vec3 position) {
    NavSurface* s = _surface.get();
    NavWorld* nav = s ? s->navWorld() : nullptr;
    if (!isActiveAndEnabled() || !nav || !nav->hasMesh()) return false;
    Vec3 before = transform().position();
    leaveCrowd(nav);
    // Dropped before seating, because seat would send a remembered destination again.
    _hasDestination = false;
    _destinationSent = false;
    _braking = false;
    transform().setPosition(position);
    s->seat(*this);
    if (_crowdIndex >= 0) return true;
    transform().setPosition(before);
    return false;
}

bool NavAgent::pathPending() const {
    if (!_hasDestination) return false;
    if (!_destinationSent) return true;
    const dtCrowdAgent* ag = crowdAgent();
    return !ag || isPending(ag->targetState);
}

// False during a sidestep too: the crowd then follows a velocity and its target state is no longer
// valid, so remainingDistance reports infinity.
bool NavAgent::hasPath() const {
    const dtCrowdAgent* ag = crowdAgent();
    return _hasDestination && _destinationSent && ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
           ag->corridor.getPathCount() > 0;
}

bool NavAgent::pathPartial() const {
    const dtCrowdAgent* ag = crowdAgent();
    // When the target's polygon cannot be reached, Detour ends the corridor in another one, so the
    // two references differ.
    return hasPath() && ag->corridor.getLastPoly() != ag->targetRef;
}

float NavAgent::remainingDistance() const {
    if (!_hasDestination) return 0;
    if (!hasPath()) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = crowdAgent();
    Vec3 at = toVec(ag->npos);
    // With the agent at 0 on a straight line, corners at 3 and 5 and the path's end at 9, the sum
    // is 3 + 2, plus 4 for the part beyond the last corner.
    float total = 0;
    bool reachesEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vec3 corner = toVec(&ag->cornerVerts[i * 3]);
        total += glm::length(corner - at);
        at = corner;
        reachesEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    // Beyond the corners the crowd looks ahead to, the rest is measured straight.
    if (!reachesEnd) total += glm::length(toVec(ag->corridor.getTarget()) - at);
    return total;
}

Vec3 NavAgent::velocity() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag ? toVec(ag->vel) : Vec3(0, 0, 0);
}

// Separation is left out: it keeps pushing agents that wait side by side off their points.
unsigned char NavAgent::steering() const {
    unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (!_finalApproach) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return flags;
}

void NavAgent::pushParameters(NavWorld& nav) {
    float wanted[5] = {radius, height, effectiveSpeed(), acceleration, float(steering())};
    // The comparison is exact, so any change at all is sent, and an unchanged agent costs no crowd
    // call.
    if (std::equal(wanted, wanted + 5, _pushed)) return;
    const dtCrowdAgent* ag = nav.crowd()->getAgent(_crowdIndex);
    // Starts from the crowd's own copy, because the update replaces the whole structure and the
    // members not set here must keep their values.
    dtCrowdAgentParams params = ag->params;
    params.radius = radius;
    params.height = height;
    params.maxSpeed = wanted[2];
    params.maxAcceleration = acceleration;
    params.collisionQueryRange = radius * navQueryRadii();
    params.pathOptimizationRange = radius * 30;
    params.updateFlags = steering();
    nav.crowd()->updateAgentParameters(_crowdIndex, &params);
    std::copy(wanted, wanted + 5, _pushed);
}

void NavAgent::beforeStep(NavWorld& nav) {
    if (_crowdIndex < 0) return;
    if (glm::length(transform().position() - _written) > kMovedByOthers) {
        // Moved by other code (a tween, a teleport): walk on from the new place.
        leaveCrowd(&nav);
        if (NavSurface* s = _surface.get()) s->seat(*this);
        if (_crowdIndex < 0) return;
    }
    pushParameters(nav);
    if (_hasDestination && !_destinationSent) sendDestination(nav);
}

void NavAgent::afterStep(NavWorld& nav, float dt) {
    if (_crowdIndex < 0) return;
    const dtCrowdAgent* ag = nav.crowd()->getAgent(_crowdIndex);
    if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) {
        // The mesh changed under the agent and Detour found no polygon close by.
        leaveCrowd(&nav);
        if (NavSurface* s = _surface.get()) s->seat(*this);
        return;
    }
    Vec3 position = toVec(ag->npos);
    transform().setPosition(position);
    // Read back from the transform, since beforeStep compares against what the transform returns;
    // a difference from rounding must not look like a move by other code.
    _written = transform().position();

    Vec3 v = toVec(ag->vel);
    if (angularSpeed > 0 && glm::length(Vec2(v.x, v.z)) > 0.05f) {
        // x comes first because heading 0 is +Z: a velocity along +X gives 90 degrees. Below the
        // speed limit above, the direction is too unsteady to follow.
        float target = std::atan2(v.x, v.z) * kRadToDeg;
        float current = transform().eulerAngles().y;
        float turn = deltaAngle(current, target);
        float step = angularSpeed * dt;
        // At 120 degrees per second and a dt of 1/30 the step is 4. Turning from 350 to 10 is a
        // turn of 20, cut to 4, which gives 354. The rotation set next has no pitch or roll.
        turn = std::max(-step, std::min(step, turn));
        transform().setRotation(eulerToQuat({0, current + turn, 0}));
    }
    bool planned = hasPath();
    float remaining = planned ? remainingDistance() : 0.f;
    // With a radius of 0.3 this starts 1.2 units from the end. The changed steering flags reach
    // the crowd through pushParameters in the next beforeStep.
    _finalApproach = planned && remaining < radius * kFinalApproachRadii;
    // Stays set once reached, even if the agent is pushed away again; a new destination,
    // resetPath, warp or disabling clears it.
    if (stoppingDistance > 0 && !_braking && planned && remaining <= stoppingDistance) _braking = true;
    checkHeadway(nav, planned && !_braking && !isStopped && !_finalApproach, remaining, dt);
}

void NavAgent::checkHeadway(NavWorld& nav, bool walking, float remaining, float dt) {
    // The sidestep replaced the path target in the crowd, so when it runs out the destination has
    // to be sent again. No headway is measured meanwhile.
    if (_sidestep > 0) {
        _sidestep -= dt;
        if (_sidestep <= 0) _destinationSent = false;  // walk on to the destination next step
        return;
    }
    if (!walking) {
        _headwayClock = 0;
        _headwayRemaining = remaining;
        return;
    }
    _headwayClock += dt;
    if (_headwayClock < kHeadwaySeconds) return;
    // Going from 10 to 9.9 units left gains 0.1, less than 0.25, and counts as held up; going from
    // 10 to 9 does not.
    const bool heldUp = _headwayRemaining - remaining < kHeadwayStep;
    _headwayClock = 0;
    _headwayRemaining = remaining;
    const dtCrowdAgent* ag = nav.crowd()->getAgent(_crowdIndex);
    if (!heldUp || ag->ncorners == 0) return;
    Vec3 ahead = toVec(ag->cornerVerts) - toVec(ag->npos);
    ahead.y = 0;
    // A corner directly at, above or below the agent gives no direction to normalize.
    if (glm::length(ahead) < 1e-3f) return;
    ahead = glm::normalize(ahead);
    // Facing +Z gives +X, and an agent coming the other way gets -X, so the two move apart. At
    // speed 3.5 this is 2.1 units per second, about one unit over the half second.
    const Vec3 right = Vec3(ahead.z, 0, -ahead.x) * (speed * kSidestepShare);
    const float v[3] = {right.x, right.y, right.z};
    if (nav.crowd()->requestMoveVelocity(_crowdIndex, v)) _sidestep = kSidestepSeconds;
}

NavSurface* NavAgent::surface() const { return _surface.get(); }

// isStopped is not bound to data, although the copy constructor does carry it over to a clone.
void NavAgent::bindFields(engine::FieldBinder<NavAgent>& fields) {
    fields.field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height);
}

}  // namespace engine
