#include "UI/Hunter.h"

#include "Engine/Core/Reflect.h"
