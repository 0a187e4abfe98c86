#pragma once
// The settings button on the main panel: a tap opens the settings panel.
#include "Engine/Core/Component.h"

class SettingsButton : public Engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;
};
