#pragma once
// Immediate-mode debug shapes in world units. Physics, navigation and game code add shapes
// while it is switched on (F3 in the window); the renderer draws them over the world at the
// end of the frame and clears the list. Costs nothing while off. Each world keeps its own.
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class DebugDraw {
public:
    struct Line {
        Vector2 a, b;
        Color color;
    };
    static bool Enabled();
    static void SetEnabled(bool on);
    static void DrawLine(Vector2 a, Vector2 b, Color color);
    static void DrawBox(Vector2 center, Vector2 size, float angleDegrees, Color color);
    static void DrawCircle(Vector2 center, float radius, Color color, int segments = 20);
    static const std::vector<Line>& Lines();
    static void Clear();
};

}  // namespace Engine
