#pragma once
// Random draws of the production floor (spawn spots, drop points), from one generator per run.
// Tests may seed it for a repeatable run.

#include "engine/math/math.h"

#include <cstdint>

namespace game {

// Uniform over [min, max] (whole numbers, both ends included).
int RandomInt(int min, int max);
// Uniform over [min, max].
float RandomRange(float min, float max);
// Uniform inside the unit circle / the unit ball.
engine::Vec2 RandomInsideUnitCircle();
engine::Vec3 RandomInsideUnitSphere();
void SeedProductionRandom(uint32_t seed);

}  // namespace game
