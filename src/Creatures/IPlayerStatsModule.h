/*
 * Joins seven role interfaces into one abstract type and adds nothing of its own. One object that
 * implements it can be handed to each module as just the role that module reads, such as speed or
 * payment delay.
 */
#pragma once
// Everything the player's modules read of its stats, one role each.
#include "Creatures/IBattleProperty.h"
#include "Creatures/ICreatureTypeProperty.h"
#include "Creatures/IHealthProperty.h"
#include "Creatures/IInteractionProperty.h"
#include "Creatures/IInventoryProperty.h"
#include "Creatures/IMovementProperty.h"
#include "Creatures/IPaymentProperty.h"

class IPlayerStatsModule : public ICreatureTypeProperty,
                           public IMovementProperty,
                           public IInventoryProperty,
                           public IInteractionProperty,
                           public IBattleProperty,
                           public IHealthProperty,
                           public IPaymentProperty {};
