#include "Engine/UI/Button.h"

#include "Engine/Core/Reflect.h"

namespace Engine {

CANNERY_REGISTER_COMPONENT(Button);

}  // namespace Engine
