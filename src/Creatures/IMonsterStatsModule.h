#pragma once
#include "Creatures/ICreatureTypeProperty.h"
#include "Creatures/IHealthProperty.h"
#include "Creatures/IMovementProperty.h"

// A monster's kind, speed and health.
class IMonsterStatsModule : public ICreatureTypeProperty, public IMovementProperty, public IHealthProperty {};
