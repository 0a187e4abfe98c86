#pragma once
#include "Engine/Core/Enum.h"

namespace Modules::DesignPatterns::FSMs::Enums {

// Animation states the foundation names; creatures use only Idle and Run.
CANNERY_ENUM(EState, Idle = 0, Run = 1, Hit = 2, Die = 3)

}  // namespace Modules::DesignPatterns::FSMs::Enums
