#pragma once

// World units per second.
class IMovementProperty {
public:
    virtual ~IMovementProperty() = default;
    virtual float MovementSpeed() const = 0;
};
