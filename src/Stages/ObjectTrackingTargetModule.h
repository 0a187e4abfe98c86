#pragma once
// Marks a spawn point in the stage; only its position matters. Buildings and hunting zones are
// created as its children.
#include "Engine/Core/Component.h"

class ObjectTrackingTargetModule : public Engine::Component {};
