#include "Engine/UI/Button.h"

#include "Engine/Core/Reflect.h"

namespace Engine {}  // namespace Engine
