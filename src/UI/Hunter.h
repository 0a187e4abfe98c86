#pragma once
// Marks the hunter figure in a scene; it has no behaviour of its own.
#include "Engine/Core/Component.h"

class Hunter : public Engine::Component {};
