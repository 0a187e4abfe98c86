/*
 * Draws seeded random numbers and points from the current world's generator. Each draw advances
 * that shared engine, so the order of calls decides what a replay produces.
 */
#include "Engine/Core/Random.h"

#include <cmath>

#include "Engine/Core/World.h"

namespace Engine {

namespace {
RandomState& State() { return World::Current().Rng(); }
}  // namespace

void Random::InitState(uint64_t seed) {
    RandomState& s = State();
    s.seed = seed;
    s.engine.seed(seed);
}

uint64_t Random::Seed() { return State().seed; }
std::mt19937_64& Random::Generator() { return State().engine; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own mapping instead of std::uniform_int_distribution so runs replay the same on any library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // For Range(3, 5) the span is 2, so an engine value of 7 gives 3 + 7 % 2 = 4.
    return minInclusive + static_cast<int>(State().engine() % span);
}

float Random::Value() {
    // Dividing the top 53 bits by 2^53 - 1 lets the largest draw give exactly 1.
    return static_cast<float>(static_cast<double>(State().engine() >> 11) / static_cast<double>((1ULL << 53) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::OnUnitCircle() {
    float a = Value() * 2.f * Mathf::PI;
    return {std::cos(a), std::sin(a)};
}

Vector2 Random::InsideUnitCircle() {
    // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float r = std::sqrt(Value());
    return OnUnitCircle() * r;
}

}  // namespace Engine
