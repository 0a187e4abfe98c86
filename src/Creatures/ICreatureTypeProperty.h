#pragma once
#include "Creatures/ECreatureType.h"

// Every stats module says which kind of creature it belongs to.
class ICreatureTypeProperty {
public:
    virtual ~ICreatureTypeProperty() = default;
    virtual ECreatureType CreatureType() const = 0;
};
