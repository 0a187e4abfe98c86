#pragma once
// The kind of zone a trigger contact is with, told by the other collider's layer.
#include "Engine/Core/Enum.h"

CANNERY_ENUM(ECollisionType, None = 0, TradeZone = 1, UpgradeZone = 2, HuntingZone = 3, SpawnZone = 4, PaymentZone = 5,
             UnlockZone = 6)
