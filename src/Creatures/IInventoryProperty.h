#pragma once

// How many goods the creature carries at most.
class IInventoryProperty {
public:
    virtual ~IInventoryProperty() = default;
    virtual int MaxProductInventorySize() const = 0;
};
