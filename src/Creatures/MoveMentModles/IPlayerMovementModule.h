#pragma once

namespace MoveMentModles {

// What the player calls on its movement: set-up, facing each frame, motion each fixed step,
// and the slow-down when a monster survives a strike.
class IPlayerMovementModule {
public:
    virtual ~IPlayerMovementModule() = default;
    virtual void Initialize() = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
    virtual void HandleOnHit() = 0;
};

}  // namespace MoveMentModles
