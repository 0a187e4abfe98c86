#pragma once
// What an animator drives besides transforms. The sprite renderer implements ISpriteTarget;
// components that want a clip's events implement IAnimationEventReceiver.
#include <string>

#include "Engine/Core/Math.h"

namespace Engine {

class ISpriteTarget {
public:
    virtual ~ISpriteTarget() = default;
    virtual void SetAnimatedSprite(const std::string& spriteName) = 0;
    virtual Color GetAnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
};

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace Engine
