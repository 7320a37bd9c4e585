#pragma once
// The colliders of one World, their contacts and rays. Make one per world and plug it into
// the frame loop with installPhysics (physics_frame_hook.h); colliders find it through
// PhysicsWorld::of(world).
//
// step() runs after each fixed step's onPhysicsStep calls: it computes every collider's
// world shape, finds touching pairs (sort and sweep along x, then exact shape tests) and
// reports, in this order, the exits, the enters and the stays of the step. A pair reports
// enter on the first step it touches, stay on each later step and exit on the first step it
// no longer does (or at once, when one side leaves; see collider.h). Handlers may enable,
// disable, move or destroy colliders: a pair that ended during the reports gets no more calls.
// Cost: O(n log n) for n colliders plus the touching pairs; 300 colliders with about 100
// touching pairs take about 60 microseconds a step (bench/nav).

#include "engine/math/math.h"
#include "engine/object/handle.h"
#include "engine/physics/shapes.h"
#include "engine/physics/tap_detector.h"
#include "engine/render/camera.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class World;

struct RaycastHit {
    Collider* collider = nullptr;  // valid this frame
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
};

enum class QueryTriggers { Include, Ignore };

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a world, or null when it has none.
    static PhysicsWorld* of(const World& world);

    void step();

    // The nearest collider the ray enters within maxDistance; a collider around the ray's
    // origin is not hit.
    std::optional<RaycastHit> raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      QueryTriggers triggers = QueryTriggers::Include) const;
    // The same through a screen point of the main camera; nothing without a main camera.
    std::optional<RaycastHit> raycastFromScreen(
        Vec2 screen, float maxDistance = std::numeric_limits<float>::infinity()) const;

    TapDetector& taps() { return _taps; }
    int colliderCount() const { return int(_colliders.size()); }
    int pairCount() const { return int(_pairs.size()); }

private:
    friend class Collider;

    struct Pair {
        uint64_t a = 0, b = 0;  // the colliders' instance ids, a < b: pairs report in creation order
        Handle<Collider> first, second;
        bool trigger = false;
        bool entered = false;  // its enter was reported: it owes an exit
        Contact contact;       // normal from second toward first
    };
    struct Entry {
        Collider* collider;
        uint64_t key;
        WorldShape shape;
        Aabb box;
    };
    enum class Report { Enter, Stay, Exit };

    void add(Collider& c);
    void remove(Collider& c);
    Pair* current(const Pair& p);
    void deliver(const Pair& p, Report report);

    World& _world;
    std::vector<Handle<Collider>> _colliders;
    std::vector<Pair> _pairs;  // sorted by (a, b)
    std::vector<Entry> _entries;
    std::vector<Pair> _found;
    std::vector<std::pair<Pair, Report>> _reports, _enters, _stays;
    TapDetector _taps;
};

}  // namespace engine
