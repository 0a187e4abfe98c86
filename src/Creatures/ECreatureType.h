#pragma once
// Kinds of creature. The value is also the order in which buildings serve waiting
// creatures (lower first), and "Player" keys the player's saved inventory.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(ECreatureType, Player = 0, Monster = 1, NPC = 2)
