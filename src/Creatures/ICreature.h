#pragma once
// What payment zones, the desk and hunting zones need of any creature.
#include "Creatures/ECreatureType.h"

namespace Engine {
class Transform;
}

class ICreature {
public:
    virtual ~ICreature() = default;
    virtual ECreatureType CreatureType() const = 0;
    virtual Engine::Transform* Transform() const = 0;
};
