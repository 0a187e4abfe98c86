#pragma once
#include "Items/EMaterialType.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

// A monster's health: filled for its material at each life, drained by hits.
class IMonsterHealthModule : public Modules::DesignPatterns::Singletons::IInitializable<EMaterialType> {
public:
    // True when the monster survives the hit.
    virtual bool TakeDamage(int damage) = 0;
    virtual int CurrentHealth() const = 0;
    virtual int MaxHealth() const = 0;
};
