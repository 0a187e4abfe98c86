#pragma once

// Damage of one strike and seconds between strikes.
class IBattleProperty {
public:
    virtual ~IBattleProperty() = default;
    virtual int Damage() const = 0;
    virtual float AttackDelay() const = 0;
};
