#include "Buildings/Trade/NPCPaymentZone.h"

#include "Engine/Core/Reflect.h"
