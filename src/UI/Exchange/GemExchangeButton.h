#pragma once
// The diamonds on the main panel are a button: a tap opens the gem exchange.
#include "Engine/Core/Component.h"

class GemExchangeButton : public Engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;
};
