#pragma once
// Immediate-mode debug shapes in world units. Physics, navigation and game code add shapes
// while it is switched on (F3 in the window); the renderer draws them over the world at the
// end of the frame and clears the list. Costs nothing while off.
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class DebugDraw {
public:
    struct Line {
        Vector2 a, b;
        Color color;
    };
    static bool Enabled() { return s_enabled; }
    static void SetEnabled(bool on) {
        s_enabled = on;
        if (!on) s_lines.clear();
    }
    static void DrawLine(Vector2 a, Vector2 b, Color color) {
        if (s_enabled) s_lines.push_back({a, b, color});
    }
    static void DrawBox(Vector2 center, Vector2 size, float angleDegrees, Color color);
    static void DrawCircle(Vector2 center, float radius, Color color, int segments = 20);
    static const std::vector<Line>& Lines() { return s_lines; }
    static void Clear() { s_lines.clear(); }

private:
    static inline bool s_enabled = false;
    static inline std::vector<Line> s_lines;
};

}  // namespace Engine
