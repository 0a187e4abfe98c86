/*
 * Lets callers read a creature's NPC type through one narrow interface.
 */
#pragma once
#include "Creatures/ENPCType.h"

class INPCProperty {
public:
    virtual ~INPCProperty() = default;
    virtual ENPCType NPCType() const = 0;
};
