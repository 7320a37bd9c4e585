/*
 * Keeps the registered colliders of a world, finds those that touch and turns the difference from
 * the previous step into enter, stay and exit calls. Colliders come and go through add and remove;
 * step sweeps their current shapes into _found, merges that with _pairs, and only then runs
 * handlers through deliver. _pairs stays sorted by its two keys, because both the merge and the
 * binary search in current depend on it. Rays work from the collider list alone.
 */
#include "engine/physics/physics_world.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::pair<const World*, PhysicsWorld*>>& registry() {
    static std::vector<std::pair<const World*, PhysicsWorld*>> worlds;
    return worlds;
}

// Orders by the first key, then the second: (1, 9) comes before (2, 3), and (2, 3) before (2, 5).
bool pairBefore(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

// Calls `call` on every component of the object, including disabled ones, by index: handlers
// may add components.
template <class F>
void forEachComponent(GameObject& object, F&& call) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.component(i);
        if (!c.isDestroying()) call(c);
    }
}
}  // namespace

// Colliders enabled before this object existed found no PhysicsWorld in their onEnable, so they
// are collected here. Later ones add themselves.
PhysicsWorld::PhysicsWorld(World& world) : _world(world) {
    registry().emplace_back(&world, this);
    for (Collider* c : world.findObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) add(*c);
}

// Clearing the flags lets surviving colliders register with another PhysicsWorld; add would
// otherwise return early for them.
PhysicsWorld::~PhysicsWorld() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& e) { return e.second == this; }), r.end());
    for (auto& h : _colliders)
        if (Collider* c = h.get()) c->_registered = false;
}

PhysicsWorld* PhysicsWorld::of(const World& world) {
    for (auto& [w, p] : registry())
        if (w == &world) return p;
    return nullptr;
}

// The flag makes a repeated add harmless. A collider added by a handler takes part from the next
// step, since the current one has already gathered its entries.
void PhysicsWorld::add(Collider& c) {
    if (c._registered) return;
    c._registered = true;
    _colliders.emplace_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
    if (!c._registered) return;
    c._registered = false;
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), Handle<Collider>(&c)),
                     _colliders.end());
    uint64_t key = uint64_t(c.instanceId());
    std::vector<Pair> ended;
    // Ended pairs leave _pairs before any handler runs, so a handler that removes the other
    // collider can't end the same pair twice. Erasing keeps the remaining pairs in order.
    std::erase_if(_pairs, [&](const Pair& p) {
        if (p.a != key && p.b != key) return false;
        ended.push_back(p);
        return true;
    });
    // A pair whose enter is still waiting to be reported gets no exit.
    for (const Pair& p : ended)
        if (p.entered) deliver(p, Report::Exit);
}

PhysicsWorld::Pair* PhysicsWorld::current(const Pair& p) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), p,
                               [](const Pair& x, const Pair& y) { return pairBefore(x.a, x.b, y.a, y.b); });
    // The trigger flag must match too: a pair that switched between trigger and solid counts as a
    // different one.
    bool same = it != _pairs.end() && it->a == p.a && it->b == p.b && it->trigger == p.trigger;
    return same ? &*it : nullptr;
}

void PhysicsWorld::deliver(const Pair& p, Report report) {
    Collider* first = p.first.get();
    Collider* second = p.second.get();
    if (!first || !second) return;
    auto side = [&](Collider& self, Collider& other, Vec3 normal) {
        if (p.trigger) {
            forEachComponent(self.gameObject(), [&](Component& c) {
                if (report == Report::Enter)
                    c.onTriggerEnter(other);
                else if (report == Report::Stay)
                    c.onTriggerStay(other);
                else
                    c.onTriggerExit(other);
            });
        } else {
            // Both sides share the contact point, while the normal is passed in per side so that
            // it points toward the receiver.
            Collision collision{other, self, p.contact.point, normal};
            forEachComponent(self.gameObject(), [&](Component& c) {
                if (report == Report::Enter)
                    c.onCollisionEnter(collision);
                else if (report == Report::Stay)
                    c.onCollisionStay(collision);
                else
                    c.onCollisionExit(collision);
            });
        }
    };
    side(*first, *second, p.contact.normal);
    // The first side's handlers may have ended the pair or deleted nothing yet (deletion is
    // deferred), but the second collider may have left.
    if (report != Report::Exit && !current(p)) return;
    // An exit skips the check above because its pair has already left _pairs, so the handles are
    // tested again here.
    if (!p.first.get() || !p.second.get()) return;
    side(*second, *first, -p.contact.normal);
}

void PhysicsWorld::step() {
    // Dropping empty handles first is what allows the loop below to use each collider without a
    // null check.
    std::erase_if(_colliders, [](const Handle<Collider>& h) { return !h; });
    _entries.clear();
    for (auto& h : _colliders) {
        Collider* c = h.get();
        if (!c->isActiveAndEnabled()) continue;
        WorldShape shape = c->worldShape();
        _entries.push_back({c, uint64_t(c->instanceId()), shape, shape.bounds()});
    }
    std::sort(_entries.begin(), _entries.end(),
              [](const Entry& x, const Entry& y) { return x.box.min.x < y.box.min.x; });

    _found.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        for (size_t j = i + 1; j < _entries.size(); ++j) {
            const Entry& f = _entries[j];
            // Entries are sorted by min.x, so no later one can reach e either. If e spans x from 0
            // to 2, a box starting at 1 is tested further and one starting at 3 ends the scan.
            if (f.box.min.x > e.box.max.x) break;
            if (!e.box.overlaps(f.box)) continue;
            if (&e.collider->gameObject() == &f.collider->gameObject()) continue;
            // Ordering by key gives a pair the same identity and normal direction in every step,
            // whichever collider the sweep meets first.
            const Entry& lo = e.key < f.key ? e : f;
            const Entry& hi = e.key < f.key ? f : e;
            auto contact = overlap(lo.shape, hi.shape);
            if (!contact) continue;
            _found.push_back({lo.key, hi.key, lo.collider, hi.collider,
                              lo.collider->isTrigger || hi.collider->isTrigger, false, *contact});
        }
    }
    std::sort(_found.begin(), _found.end(),
              [](const Pair& x, const Pair& y) { return pairBefore(x.a, x.b, y.a, y.b); });

    // Merge the old and new sorted lists into this step's reports.
    _reports.clear();
    _enters.clear();
    _stays.clear();
    size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _found.size()) {
        // Example: old pairs (1,2), (3,4) and found pairs (1,2), (2,5) give a stay for (1,2), an
        // enter for (2,5) and an exit for (3,4). The size tests come first, so neither index is
        // read past its end.
        bool takeOld = j == _found.size() ||
                       (i < _pairs.size() && pairBefore(_pairs[i].a, _pairs[i].b, _found[j].a, _found[j].b));
        bool takeNew = i == _pairs.size() ||
                       (j < _found.size() && pairBefore(_found[j].a, _found[j].b, _pairs[i].a, _pairs[i].b));
        if (takeOld) {
            if (_pairs[i].entered) _reports.emplace_back(_pairs[i], Report::Exit);
            ++i;
        } else if (takeNew) {
            _enters.emplace_back(_found[j++], Report::Enter);
        } else if (_pairs[i].trigger != _found[j].trigger) {
            // The pair turned from trigger to solid (or back): one kind ends, the other begins.
            if (_pairs[i].entered) _reports.emplace_back(_pairs[i], Report::Exit);
            ++i;
            _enters.emplace_back(_found[j++], Report::Enter);
        } else {
            // The flag moves to the new record, which replaces the old one and carries this step's
            // contact.
            _found[j].entered = _pairs[i++].entered;
            _stays.emplace_back(_found[j++], Report::Stay);
        }
    }
    // Swapped before any handler runs, so current and remove work on this step's pairs.
    _pairs.swap(_found);
    _reports.insert(_reports.end(), _enters.begin(), _enters.end());
    _reports.insert(_reports.end(), _stays.begin(), _stays.end());
    // Handlers may change colliders (and so _pairs); the reports are a copy.
    std::vector<std::pair<Pair, Report>> reports;
    reports.swap(_reports);
    for (const auto& [pair, report] : reports) {
        if (report != Report::Exit) {
            Pair* live = current(pair);
            if (!live) continue;  // ended by an earlier handler
            // Set before delivery, so that a collider leaving inside its own enter handler still
            // produces the exit.
            live->entered = true;
        }
        deliver(pair, report);
    }
    // Hands the buffer back so its capacity is reused by the next step.
    reports.clear();
    _reports.swap(reports);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                QueryTriggers triggers) const {
    std::optional<RaycastHit> best;
    float limit = maxDistance;
    for (const auto& h : _colliders) {
        Collider* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->isTrigger && triggers == QueryTriggers::Ignore) continue;
        auto hit = engine::raycast(c->worldShape(), ray, limit);
        if (!hit) continue;
        // Each hit shortens the ray, so a later hit replaces best without comparing distances.
        // This relies on the shape test rejecting anything beyond limit: after a hit at 8, one at
        // 5 wins and one at 6 is then out of range.
        limit = hit->distance;
        best = RaycastHit{c, hit->point, hit->normal, hit->distance};
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorld::raycastFromScreen(Vec2 screen, float maxDistance) const {
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    // The default query mode applies here, so trigger colliders can be hit.
    return raycast(camera->screenPointToRay(screen), maxDistance);
}

}  // namespace engine
