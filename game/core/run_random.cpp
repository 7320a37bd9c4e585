/*
 * Draws numbers and points from one generator shared by the whole program, so reseeding it affects
 * every later draw.
 */
#include "game/core/run_random.h"

#include <random>

namespace game {
namespace {
std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
}  // namespace

int RandomInt(int min, int max) {
    // An empty or reversed range returns min without advancing the generator; the distribution
    // requires min <= max.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(generator());
}

float RandomRange(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(generator());
}

engine::Vec2 RandomInsideUnitCircle() {
    while (true) {
        engine::Vec2 p(RandomRange(-1, 1), RandomRange(-1, 1));
        // Corners of the square are rejected and redrawn, which keeps the points uniform but makes
        // the number of draws vary.
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

engine::Vec3 RandomInsideUnitSphere() {
    while (true) {
        engine::Vec3 p(RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

std::mt19937& RunRandomGenerator() {
    return generator();
}

void SeedRunRandom(uint32_t seed) {
    generator().seed(seed);
}

}  // namespace game
