/*
 * Reduces every shape to line segments in a list kept per world. Boxes and circles go through
 * DrawLine, which drops lines while drawing is off; their own early check only saves the corner
 * and angle work.
 */
#include "Engine/Core/DebugDraw.h"

#include <cmath>

#include "Engine/Core/World.h"

namespace Engine {

namespace {
struct DebugShapes {
    bool enabled = false;
    std::vector<DebugDraw::Line> lines;
};
DebugShapes& Shapes() { return World::Current().State<DebugShapes>(); }
}  // namespace

bool DebugDraw::Enabled() { return Shapes().enabled; }

void DebugDraw::SetEnabled(bool on) {
    DebugShapes& s = Shapes();
    s.enabled = on;
    // Otherwise lines left from before would show up when drawing is switched on again.
    if (!on) s.lines.clear();
}

void DebugDraw::DrawLine(Vector2 a, Vector2 b, Color color) {
    DebugShapes& s = Shapes();
    if (s.enabled) s.lines.push_back({a, b, color});
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines() { return Shapes().lines; }
void DebugDraw::Clear() { Shapes().lines.clear(); }

void DebugDraw::DrawBox(Vector2 c, Vector2 size, float angleDegrees, Color color) {
    if (!Enabled()) return;
    Quaternion q = Quaternion::Euler(0, 0, angleDegrees);
    Vector2 h = size * .5f;
    // Listed in order around the box, so linking each corner to the next, and 3 back to 0, closes
    // the outline. A size of (4, 2) gives (-2, -1), (2, -1), (2, 1), (-2, 1).
    Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Rotated while still centred on the origin, then moved, so the box turns about its own
    // centre.
    for (auto& p : corners) p = c + Vector2(q * Vector3(p));
    for (int i = 0; i < 4; ++i) DrawLine(corners[i], corners[(i + 1) % 4], color);
}

void DebugDraw::DrawCircle(Vector2 center, float radius, Color color, int segments) {
    if (!Enabled()) return;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.f * Mathf::PI * i / segments, a1 = 2.f * Mathf::PI * (i + 1) / segments;
        DrawLine(center + Vector2(std::cos(a0), std::sin(a0)) * radius,
                 center + Vector2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

}  // namespace Engine
