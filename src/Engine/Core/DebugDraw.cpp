#include "Engine/Core/DebugDraw.h"

#include <cmath>

namespace Engine {

void DebugDraw::DrawBox(Vector2 c, Vector2 size, float angleDegrees, Color color) {
    if (!s_enabled) return;
    Quaternion q = Quaternion::Euler(0, 0, angleDegrees);
    Vector2 h = size * .5f;
    Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (auto& p : corners) p = c + Vector2(q * Vector3(p));
    for (int i = 0; i < 4; ++i) DrawLine(corners[i], corners[(i + 1) % 4], color);
}

void DebugDraw::DrawCircle(Vector2 center, float radius, Color color, int segments) {
    if (!s_enabled) return;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.f * Mathf::PI * i / segments, a1 = 2.f * Mathf::PI * (i + 1) / segments;
        DrawLine(center + Vector2(std::cos(a0), std::sin(a0)) * radius,
                 center + Vector2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

}  // namespace Engine
