#include "engine/nav/nav_surface.h"

#include "engine/assets/field_list.h"
#include "engine/assets/enum_names.h"
#include "engine/log/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_run_crowd.h"
#include "engine/nav/nav_walkable.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
// Whether a carve moved or resized by no more than `threshold` (world units) at any corner of
// its bounds: below that an obstacle keeps the carve it has.
bool sameCarve(const NavCarve& a, const NavCarve& b, float threshold) {
    return a.shape == b.shape && glm::length(a.bounds.min - b.bounds.min) <= threshold &&
           glm::length(a.bounds.max - b.bounds.max) <= threshold;
}

template <class T>
void dropDead(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
}
}  // namespace

namespace {
// Agents and obstacles with no surface above them that found none under them either: a
// surface enabled later takes in those it lies under.
std::vector<Handle<NavAgent>> gWaitingAgents;
std::vector<Handle<NavObstacle>> gWaitingObstacles;

template <class T, class Adopt>
void adoptWaiting(std::vector<Handle<T>>& waiting, const NavSurface* surface, Adopt&& adopt) {
    for (size_t i = 0; i < waiting.size();) {
        T* c = waiting[i].get();
        bool settled = !c || c->surface() || !c->isActiveAndEnabled();
        if (!settled && NavSurface::forObject(c->gameObject()) == surface) {
            adopt(*c);
            settled = true;
        }
        if (settled) {
            waiting[i] = waiting.back();
            waiting.pop_back();
        } else {
            ++i;
        }
    }
}
}  // namespace

NavSurface* NavSurface::surfaceAbove(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* s = o->getComponent<NavSurface>()) return s;
    return nullptr;
}

NavSurface* NavSurface::forObject(const GameObject& object) {
    // Inside a surface's tree only that surface will do; until it is enabled the object
    // waits for it (the surface takes it in when it comes), never borrowing a neighbour's.
    if (NavSurface* own = surfaceAbove(object)) return own->isActiveAndEnabled() ? own : nullptr;
    World* world = object.world();
    if (!world) return nullptr;
    Vec3 p = object.transform().position();
    NavSurface* first = nullptr;
    for (NavSurface* s : world->findObjectsOfType<NavSurface>()) {
        if (!s->isActiveAndEnabled()) continue;
        if (s->hasMesh()) {
            NavBounds b = s->_nav->bounds().expandedXZ(s->settings.agentRadius * 2);
            if (p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z) return s;
        }
        if (!first) first = s;
    }
    return first;
}

void NavSurface::attach(NavAgent& agent) {
    if (NavSurface* s = forObject(agent.gameObject()))
        s->addAgent(agent);
    else if (!surfaceAbove(agent.gameObject()))
        gWaitingAgents.emplace_back(&agent);
}

void NavSurface::attach(NavObstacle& obstacle) {
    if (NavSurface* s = forObject(obstacle.gameObject()))
        s->addObstacle(obstacle);
    else if (!surfaceAbove(obstacle.gameObject()))
        gWaitingObstacles.emplace_back(&obstacle);
}

void NavSurface::onEnable() {
    _needsBuild = true;
    adoptOrphans();
}

void NavSurface::onDisable() {
    for (auto& h : _agents)
        if (NavAgent* a = h.get()) {
            a->_crowdIndex = -1;
            a->_surface.reset();
        }
    for (auto& e : _obstacles)
        if (NavObstacle* o = e.obstacle.get()) o->_surface.reset();
    _agents.clear();
    _obstacles.clear();
    _dirty.clear();
    _uncarved.clear();
    _nav.reset();
}

void NavSurface::adoptOrphans() {
    // Those of its own tree that came before it, then the free ones it lies under.
    for (NavAgent* a : gameObject().getComponentsInChildren<NavAgent>())
        if (!a->_surface && a->isActiveAndEnabled() && surfaceAbove(a->gameObject()) == this) addAgent(*a);
    for (NavObstacle* o : gameObject().getComponentsInChildren<NavObstacle>())
        if (!o->_surface && o->isActiveAndEnabled() && surfaceAbove(o->gameObject()) == this) addObstacle(*o);
    adoptWaiting(gWaitingAgents, this, [&](NavAgent& a) { addAgent(a); });
    adoptWaiting(gWaitingObstacles, this, [&](NavObstacle& o) { addObstacle(o); });
}

void NavSurface::rebuild() {
    auto start = std::chrono::steady_clock::now();
    _needsBuild = false;
    NavTriangles geometry;
    for (NavWalkable* w : gameObject().getComponentsInChildren<NavWalkable>())
        if (w->isActiveAndEnabled()) geometry.addBox(w->transform().localToWorld(), w->center, w->size);
    if (_nav && _nav->hasMesh() && _nav->settings() == settings && !geometry.empty() &&
        _nav->fitsGrid(geometry.bounds)) {
        // Only the tiles under boxes that switched, moved or resized are made again (none when
        // nothing changed), so the crowd walks on over the rest with its paths and speeds.
        refreshObstacles();
        std::vector<NavBounds> changed = changedBoxes(_nav->geometry(), geometry);
        _dirty.insert(_dirty.end(), changed.begin(), changed.end());
        _nav->replaceGeometry(std::move(geometry), _dirty, carves());
        _dirty.clear();
    } else {
        buildAll(std::move(geometry));
    }
    _lastBuildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void NavSurface::buildAll(NavTriangles geometry) {
    for (auto& e : _obstacles)
        if (NavObstacle* o = e.obstacle.get()) {
            e.carved = o->carve;
            e.volume = o->carveVolume();
        }

    int capacity = std::max(maxAgents, int(_agents.size() + _obstacles.size()));
    if (_nav) capacity = std::max(capacity, _nav->maxAgents());
    // Agents forget their old crowd: it goes with the old mesh. They keep their speed and walk
    // on to their destinations, planned again on the new mesh.
    dropDead(_agents);
    std::vector<Vec3> velocities;
    velocities.reserve(_agents.size());
    for (auto& h : _agents) {
        NavAgent* a = h.get();
        velocities.push_back(a->velocity());
        a->_crowdIndex = -1;
    }
    for (auto& e : _obstacles) e.crowdIndex = -1;
    _dirty.clear();
    _uncarved.clear();
    _nav = std::make_unique<NavWorld>(settings, capacity);
    if (!_nav->build(std::move(geometry), carves())) {
        if (!_warnedEmpty) log::warning("Navigation surface has nothing walkable", name());
        _warnedEmpty = true;
    } else {
        _warnedEmpty = false;
    }
    for (auto& e : _obstacles) seat(e);
    for (size_t i = 0; i < _agents.size(); ++i)
        if (NavAgent* a = _agents[i].get(); a && a->_crowdIndex < 0) {
            seat(*a);
            a->keepVelocity(*_nav, velocities[i]);
        }
}

std::optional<Vec3> NavSurface::samplePosition(Vec3 p, float maxDistance) const {
    if (!_nav) return std::nullopt;
    auto point = _nav->nearestPoint(p, maxDistance);
    if (!point || glm::length(point->position - p) > maxDistance + settings.cellHeight * 2)
        return std::nullopt;
    return point->position;
}

void NavSurface::addAgent(NavAgent& agent) {
    agent._surface = this;
    agent._crowdIndex = -1;
    _agents.emplace_back(&agent);
    if (_nav && _nav->crowd()) seat(agent);
}

void NavSurface::removeAgent(NavAgent& agent) {
    agent.leaveCrowd(_nav.get());
    _agents.erase(std::remove(_agents.begin(), _agents.end(), Handle<NavAgent>(&agent)), _agents.end());
    agent._surface.reset();
}

void NavSurface::seat(NavAgent& agent) {
    if (!_nav) return;
    if (agent.seat(*_nav) == NavAgent::Seat::CrowdFull) {
        growCrowd();
        if (agent._crowdIndex < 0) agent.seat(*_nav);
    }
}

void NavSurface::growCrowd() {
    _nav->resetCrowd(_nav->maxAgents() * 2);
    for (auto& e : _obstacles) e.crowdIndex = -1;
    for (auto& h : _agents)
        if (NavAgent* a = h.get()) a->_crowdIndex = -1;
    for (auto& e : _obstacles) seat(e);
    for (auto& h : _agents)
        if (NavAgent* a = h.get()) a->seat(*_nav);
}

void NavSurface::addObstacle(NavObstacle& obstacle) {
    obstacle._surface = this;
    ObstacleEntry entry;
    entry.obstacle = &obstacle;
    entry.carved = obstacle.carve;
    entry.volume = obstacle.carveVolume();
    if (entry.carved) {
        // Switched off and on again before the mesh saw it: the carve it left is this one.
        auto left = std::find_if(_uncarved.begin(), _uncarved.end(),
                                 [&](const NavCarve& c) { return sameCarve(c, entry.volume, obstacle.moveThreshold); });
        if (left != _uncarved.end()) {
            entry.volume = *left;
            _uncarved.erase(left);
        } else {
            _dirty.push_back(entry.volume.bounds);
        }
    }
    _obstacles.push_back(entry);
    if (!entry.carved) seat(_obstacles.back());
}

void NavSurface::removeObstacle(NavObstacle& obstacle) {
    auto it = std::find_if(_obstacles.begin(), _obstacles.end(),
                           [&](const ObstacleEntry& e) { return e.obstacle.id() == obstacle.id(); });
    if (it == _obstacles.end()) return;
    if (it->carved) _uncarved.push_back(it->volume);
    if (it->crowdIndex >= 0 && _nav && _nav->crowd()) _nav->crowd()->removeAgent(it->crowdIndex);
    _obstacles.erase(it);
    obstacle._surface.reset();
}

void NavSurface::seat(ObstacleEntry& entry) {
    NavObstacle* o = entry.obstacle.get();
    if (!o || entry.carved || !_nav || !_nav->crowd() || entry.crowdIndex >= 0) return;
    auto point = _nav->nearestPoint(o->worldBase(), o->worldRadius() + settings.agentHeight);
    if (!point) return;
    dtCrowdAgentParams params{};
    params.radius = o->worldRadius();
    params.height = std::max(0.1f, entry.volume.maxY - entry.volume.minY);
    params.collisionQueryRange = params.radius * 2;
    params.pathOptimizationRange = params.radius * 2;
    float pos[3] = {point->position.x, point->position.y, point->position.z};
    entry.crowdIndex = _nav->crowd()->addAgent(pos, &params);
    if (entry.crowdIndex < 0) {
        growCrowd();
        if (entry.crowdIndex < 0) entry.crowdIndex = _nav->crowd()->addAgent(pos, &params);
    }
    entry.volume.base = point->position;
}

void NavSurface::refreshObstacles() {
    for (const NavCarve& c : _uncarved) _dirty.push_back(c.bounds);
    _uncarved.clear();
    for (auto& e : _obstacles) {
        NavObstacle* o = e.obstacle.get();
        if (!o) continue;
        const Transform& t = o->transform();
        if (o->carve == e.carved && e.seen && t.changeCount() == e.seenChanges && o->shape == e.seenShape &&
            o->center == e.seenCenter && o->size == e.seenSize && o->moveThreshold == e.seenThreshold)
            continue;  // neither moved nor changed since the last look
        NavCarve now = o->carveVolume();  // reads the world matrix: the count below goes with it
        e.seen = true;
        e.seenChanges = t.changeCount();
        e.seenShape = o->shape;
        e.seenCenter = o->center;
        e.seenSize = o->size;
        e.seenThreshold = o->moveThreshold;
        if (o->carve == e.carved && sameCarve(now, e.volume, o->moveThreshold)) continue;
        if (e.carved) _dirty.push_back(e.volume.bounds);
        if (e.crowdIndex >= 0 && _nav->crowd()) _nav->crowd()->removeAgent(e.crowdIndex);
        e.crowdIndex = -1;
        e.carved = o->carve;
        e.volume = now;
        if (e.carved)
            _dirty.push_back(e.volume.bounds);
        else
            seat(e);
    }
}

void NavSurface::pinObstacles() {
    for (auto& e : _obstacles) {
        if (e.crowdIndex < 0) continue;
        // A standing obstacle is pushed by agents that bump into it; put it back.
        dtCrowdAgent* ag = _nav->crowd()->getEditableAgent(e.crowdIndex);
        if (!ag || !ag->active) continue;
        ag->npos[0] = e.volume.base.x;
        ag->npos[1] = e.volume.base.y;
        ag->npos[2] = e.volume.base.z;
        for (int k = 0; k < 3; ++k) ag->vel[k] = ag->nvel[k] = ag->dvel[k] = 0;
    }
}

std::vector<NavCarve> NavSurface::carves() const {
    std::vector<NavCarve> out;
    for (const auto& e : _obstacles)
        if (e.carved && e.obstacle) out.push_back(e.volume);
    return out;
}

void NavSurface::afterUpdate() {
    if (_needsBuild) rebuild();
    if (!_nav || !_nav->crowd()) return;
    refreshObstacles();
    if (!_dirty.empty()) {
        _nav->rebuildAreas(_dirty, carves());
        _dirty.clear();
    }
    dropDead(_agents);
    // Without agents the crowd has nothing to move (standing obstacles stay pinned where they are).
    if (_agents.empty()) return;
    // A long frame is walked in equal steps of at most crowd.maxStep (or the run's crowd step),
    // as if it were several frames: one big step overshoots turns and arrivals.
    float frameTime = world().time().deltaTime;
    float maxStep = navRunCrowd().step > 0 ? navRunCrowd().step : crowd.maxStep;
    int steps = maxStep > 0 && frameTime > maxStep ? int(std::ceil(frameTime / maxStep - 1e-3f)) : 1;
    float dt = frameTime / float(steps);
    for (int step = 0; step < steps; ++step) {
        for (size_t i = 0; i < _agents.size(); ++i)
            if (NavAgent* a = _agents[i].get()) {
                if (a->_crowdIndex < 0) seat(*a);
                a->beforeStep(*_nav);
            }
        _nav->crowd()->update(dt, nullptr);
        pinObstacles();
        for (size_t i = 0; i < _agents.size(); ++i)
            if (NavAgent* a = _agents[i].get()) a->afterStep(*_nav, dt);
    }
}

void NavSurface::bindFields(engine::FieldBinder<NavSurface>& fields) {
    fields.field("maxAgents", &NavSurface::maxAgents);
}

}  // namespace engine
