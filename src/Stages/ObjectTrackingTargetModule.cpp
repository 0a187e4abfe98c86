#include "Stages/ObjectTrackingTargetModule.h"

#include "Engine/Core/Reflect.h"
