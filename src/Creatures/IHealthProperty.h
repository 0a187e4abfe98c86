#pragma once

// Health a creature starts with.
class IHealthProperty {
public:
    virtual ~IHealthProperty() = default;
    virtual int MaxHealth() const = 0;
};
