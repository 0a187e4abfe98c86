#pragma once
// The one seeded generator of the game (each world has its own; Random draws from the current
// world's). Integer ranges include the lower bound and exclude the upper one (Range(3, 5)
// gives 3 or 4); float ranges include both bounds.
#include <cstdint>
#include <random>

#include "Engine/Core/Math.h"

namespace Engine {

struct RandomState {
    uint64_t seed = 1;
    std::mt19937_64 engine{1};
};

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static Vector2 InsideUnitCircle();
    static Vector2 OnUnitCircle();
    static std::mt19937_64& Generator();
};

}  // namespace Engine
