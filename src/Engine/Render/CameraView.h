#pragma once
// World <-> screen mapping of an orthographic camera. World y points up, screen y down; the
// orthographic size is half the visible world height, so the layout's height shows
// 2 * orthographicSize world units whatever the window.
#include "Engine/Core/Math.h"
#include "Engine/Render/Letterbox.h"

namespace Engine {

struct CameraView {
    Vector2 position;
    float orthographicSize = 5.f;
    Vector2 logical{LogicalWidth, LogicalHeight};

    float PixelsPerUnit() const { return orthographicSize > 0.f ? logical.y / (2.f * orthographicSize) : 1.f; }
    Vector2 WorldToScreen(Vector2 world) const {
        float ppu = PixelsPerUnit();
        return {logical.x * .5f + (world.x - position.x) * ppu, logical.y * .5f - (world.y - position.y) * ppu};
    }
    Vector2 ScreenToWorld(Vector2 screen) const {
        float ppu = PixelsPerUnit();
        return {position.x + (screen.x - logical.x * .5f) / ppu, position.y - (screen.y - logical.y * .5f) / ppu};
    }
    // The visible world rectangle (for culling).
    Rect VisibleWorld() const {
        float halfH = orthographicSize, halfW = orthographicSize * logical.x / logical.y;
        return {position.x - halfW, position.y - halfH, halfW * 2.f, halfH * 2.f};
    }
};

}  // namespace Engine
