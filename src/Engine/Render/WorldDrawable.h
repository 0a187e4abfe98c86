#pragma once
// Anything drawn in the world under the camera: sprites, world texts, bars, particles. The
// renderer collects every active one, sorts by SortKey and asks each to draw itself.
#include "Engine/Render/CameraView.h"
#include "Engine/Render/DrawContext.h"
#include "Engine/Render/SortingLayers.h"

namespace Engine {

class IWorldDrawable {
public:
    virtual ~IWorldDrawable() = default;
    virtual Engine::SortKey SortKey() const = 0;
    virtual void DrawWorld(const CameraView& view, IDrawContext& ctx) = 0;
};

}  // namespace Engine
