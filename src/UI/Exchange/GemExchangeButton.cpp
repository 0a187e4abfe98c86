/*
 * Hooks the click of the button on its own object to opening the gem exchange. The listener is
 * registered with this component as its owner, which lets OnDestroy remove it; the exchange is
 * looked up at each tap.
 */
#include "UI/Exchange/GemExchangeButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "UI/Exchange/UI_Panel_GemExchange.h"

void GemExchangeButton::Start() {
    if (Engine::Button* button = GetComponent<Engine::Button>())
        button->onClick.AddListener(
            [] {
                if (UI_Panel_GemExchange* exchange = UI_Panel_GemExchange::Find())
                    exchange->Open();
                else
                    Engine::Log::Warning("GemExchangeButton: no gem exchange in this scene");
            },
            this);
}

void GemExchangeButton::OnDestroy() {
    if (Engine::Button* button = GetComponent<Engine::Button>()) button->onClick.RemoveListeners(this);
}
