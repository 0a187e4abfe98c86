#pragma once
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class AttackTrigger;
class IBattleProperty;

// The player's weapon: shown and striking inside a hunting zone, closing when the player leaves.
class IWeapon : public Modules::DesignPatterns::Singletons::IRegisterReference<const IBattleProperty*> {
public:
    virtual ::AttackTrigger* AttackTrigger() const = 0;
    virtual void ActivateWeapon(bool value) = 0;
};
