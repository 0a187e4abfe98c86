#pragma once
#include "Creatures/Creature.h"
#include "Creatures/INPC.h"

// Base of the walking staff and visitors (guests, delivery men).
class NPC : public Creature, public virtual INPC {};
