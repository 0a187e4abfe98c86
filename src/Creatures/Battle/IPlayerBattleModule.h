#pragma once
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

// What the player calls on its battle module: set-up, aiming each frame, and the hunting-zone
// flag from its collision module.
class IPlayerBattleModule : public Modules::DesignPatterns::Singletons::IInitializable<> {
public:
    virtual void Tick() = 0;
    virtual void HandleOnTriggerHuntingZone(bool value) = 0;
};
