#pragma once
// The rewarded-video button: a tap asks the bridge for the "Add200Coin" video and names this
// object, and the bridge answers a watched video with the message "AddCoin", which adds 200
// gold. Nothing is granted at the tap.
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Platform/HostMessages.h"

namespace Engine {
class Button;
}

class AD2AddCoin : public Engine::Component, public Engine::IHostMessageReceiver {
public:
    static constexpr const char* RequestTag = "Add200Coin";
    static constexpr const char* RewardMessage = "AddCoin";
    static constexpr int Reward = 200;

    // The button on this object, taken at Start.
    Engine::Ref<Engine::Button> ad2CoinButton;

    // Adds 200 gold (saved in the record, shown on the gold display).
    void AddCoin();
    bool OnHostMessage(std::string_view message) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTap();
};
