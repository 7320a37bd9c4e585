#pragma once
// How a run that shows nothing (a simulation) may walk every crowd of the process differently
// from the game: cheaper, with outcomes that stay inside the spread of the game's own, never
// the same walk. Zero in a field keeps the game's own value; a run that shows itself to a
// player never sets one (apps/factory refuses them without --skip-presentation).
//
//   engine::setNavRunCrowd({.step = 0.1f, .queryRadii = 8});   // before the level loads
//
// The step takes effect at the next frame, the query range when an agent next joins a crowd
// or changes its parameters, the avoidance sampling when a crowd is made.

namespace engine {

struct NavRunCrowd {
    // The longest step a crowd walks at once, in place of each surface's crowd.maxStep (1/30 s).
    // Braking stops (NavAgent::stoppingDistance) land further off in longer steps.
    float step = 0;
    // How far an agent looks for walls and other agents, in agent radii, in place of the game's
    // kNavQueryRadii. Detour gathers an agent's walls again each time it has moved a quarter of
    // this, from the polygons within it, so a shorter range costs less; walls and agents farther
    // off are seen later.
    float queryRadii = 0;
    // Refinement rounds of the avoidance's velocity sampling, in place of the game's
    // kNavAvoidanceDepth: each round samples a ring of velocities around the last best one.
    int avoidanceDepth = 0;

    bool operator==(const NavRunCrowd&) const = default;
};

// The game's own: an agent looks 12 radii around it, and the avoidance refines its velocity twice.
inline constexpr float kNavQueryRadii = 12.f;
inline constexpr int kNavAvoidanceDepth = 2;

void setNavRunCrowd(const NavRunCrowd& run);
const NavRunCrowd& navRunCrowd();

// What the crowds of this process use.
inline float navQueryRadii() { return navRunCrowd().queryRadii > 0 ? navRunCrowd().queryRadii : kNavQueryRadii; }
inline int navAvoidanceDepth() {
    return navRunCrowd().avoidanceDepth > 0 ? navRunCrowd().avoidanceDepth : kNavAvoidanceDepth;
}

}  // namespace engine
