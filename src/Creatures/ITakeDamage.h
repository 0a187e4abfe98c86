#pragma once

// Whatever the player's weapon can hurt.
class ITakeDamage {
public:
    virtual ~ITakeDamage() = default;
    // True when the target survived the hit, false when the hit killed it.
    virtual bool TakeDamage(int damage) = 0;
};
