#pragma once
// Sends the game back to the first scene of the build.
#include "Engine/Core/Component.h"

class ReturnHome : public Engine::Component {
public:
    void LoadScence();
};
