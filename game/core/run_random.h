#pragma once
// Every random draw of the game (spawn spots, drop points, wander points, customer looks,
// manager draws, icon flights) comes from this one generator, so a seed repeats a whole run
// (`factory play --seed`). Unseeded it starts from the system's entropy.

#include "engine/math/math.h"

#include <cstdint>
#include <random>

namespace game {

// Uniform over [min, max] (whole numbers, both ends included).
int RandomInt(int min, int max);
// Uniform over [min, max].
float RandomRange(float min, float max);
// Uniform inside the unit circle / the unit ball.
engine::Vec2 RandomInsideUnitCircle();
engine::Vec3 RandomInsideUnitSphere();
void SeedRunRandom(uint32_t seed);
// The generator itself, for draws made with the standard distributions.
std::mt19937& RunRandomGenerator();

}  // namespace game
