#pragma once
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

namespace MoveMentModles {

// What a monster calls on its movement: set-up at each life, decisions each frame, motion each
// fixed step; its hit flag makes it stand still for a frame and then slows it.
class IMonsterMovementModule : public Modules::DesignPatterns::Singletons::IInitializable<> {
public:
    virtual bool HitTrigger() const = 0;
    virtual void SetHitTrigger(bool value) = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
};

}  // namespace MoveMentModles
