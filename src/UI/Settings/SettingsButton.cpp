/*
 * Opens the settings panel on a click of the button on the same object. The panel is looked up at
 * each tap rather than kept, and the listener is registered under this component so that OnDestroy
 * can remove it.
 */
#include "UI/Settings/SettingsButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "UI/Settings/UI_Panel_Settings.h"

void SettingsButton::Start() {
    if (Engine::Button* button = GetComponent<Engine::Button>())
        button->onClick.AddListener(
            [] {
                if (UI_Panel_Settings* panel = UI_Panel_Settings::Find())
                    panel->Open();
                else
                    Engine::Log::Warning("SettingsButton: no settings panel in this scene");
            },
            this);
}

void SettingsButton::OnDestroy() {
    if (Engine::Button* button = GetComponent<Engine::Button>()) button->onClick.RemoveListeners(this);
}
