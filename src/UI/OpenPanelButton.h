#pragma once
// A button on the main panel whose tap opens one panel of the interface (the settings, the gem
// exchange). The panel is found when tapped, so a scene without it only logs the tap.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"

template <class Panel>
class OpenPanelButton : public Engine::Component {
protected:
    void Start() override {
        if (Engine::Button* button = GetComponent<Engine::Button>())
            button->onClick.AddListener(
                [] {
                    if (Panel* panel = Panel::Find())
                        panel->Open();
                    else
                        Engine::Log::Warning(std::string(Panel::PanelName) + ": not in this scene; the button opens nothing");
                },
                this);
    }
    void OnDestroy() override {
        if (Engine::Button* button = GetComponent<Engine::Button>()) button->onClick.RemoveListeners(this);
    }
};
