#include "UI/Hunter.h"

#include "Engine/Core/Reflect.h"

CANNERY_REGISTER_COMPONENT(Hunter);
