#include "Buildings/Trade/NPCPaymentZone.h"

#include "Engine/Core/Reflect.h"

CANNERY_REGISTER_COMPONENT(NPCPaymentZone);
