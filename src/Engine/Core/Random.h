#pragma once
// The one seeded generator of the game. Integer ranges include the lower bound and exclude
// the upper one (Range(3, 5) gives 3 or 4); float ranges include both bounds.
#include <cstdint>
#include <random>

#include "Engine/Core/Math.h"

namespace Engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed() { return s_seed; }
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static Vector2 InsideUnitCircle();
    static Vector2 OnUnitCircle();
    static std::mt19937_64& Generator() { return s_engine; }

private:
    static inline uint64_t s_seed = 1;
    static inline std::mt19937_64 s_engine{1};
};

}  // namespace Engine
