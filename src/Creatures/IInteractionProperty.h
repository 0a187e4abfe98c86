#pragma once

// Seconds a creature stands in a trade zone before goods move.
class IInteractionProperty {
public:
    virtual ~IInteractionProperty() = default;
    virtual float WaitingTime() const = 0;
};
