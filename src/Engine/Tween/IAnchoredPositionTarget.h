#pragma once
// Something on the canvas with an anchored position (the canvas's rect transform implements it),
// so tweens can slide panels without knowing the canvas.
#include "Engine/Core/Math.h"

namespace Engine {

class IAnchoredPositionTarget {
public:
    virtual ~IAnchoredPositionTarget() = default;
    virtual Vector2 GetAnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(Vector2 position) = 0;
};

}  // namespace Engine
