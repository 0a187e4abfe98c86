#pragma once
// Lends the village its guests.
#include <functional>

#include "Engine/Core/Math.h"

class IGuest;

class IGuestFactory {
public:
    virtual ~IGuestFactory() = default;
    // A guest from the pool, readied at `startPosition` in a fresh outfit; it goes back to the
    // pool by itself at its exit and then calls `onReturn` (when given). Null when the stage
    // has no guests to make.
    virtual IGuest* GetGuest(Engine::Vector3 startPosition, std::function<void(IGuest*)> onReturn) = 0;
};
