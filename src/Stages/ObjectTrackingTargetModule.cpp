#include "Stages/ObjectTrackingTargetModule.h"

#include "Engine/Core/Reflect.h"

CANNERY_REGISTER_COMPONENT(ObjectTrackingTargetModule);
