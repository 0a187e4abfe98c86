#pragma once
// The rewarded-video button: a tap asks the bridge for the "Add200Coin" video and names this
// object, and the bridge answers a watched video with the message "AddCoin", which adds 200
// gold. Nothing is granted at the tap.
//
// After a paid video the button rests for `cooldownSeconds` of game time: it cannot be pressed
// and its label counts the time down, so videos stay a treat beside the guests' income. The
// time left is kept in the stored settings when the game goes to the background or quits (and
// when a rest begins), so quitting does not cut it short.
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Platform/HostMessages.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class AD2AddCoin : public Engine::Component, public Engine::IHostMessageReceiver {
public:
    static constexpr const char* RequestTag = "Add200Coin";
    static constexpr const char* RewardMessage = "AddCoin";
    static constexpr int Reward = 200;
    // The stored setting that keeps a rest across runs: whole seconds left.
    static constexpr const char* CooldownSetting = "rewarded_video_cooldown";

    // The button on this object, taken at Start.
    Engine::Ref<Engine::Button> ad2CoinButton;
    // Set in content: the rest after a paid video (game seconds, 0 for none), and the label
    // that reads `readyText`, or `waitingText` with {0} the time left (m:ss) while it rests.
    float cooldownSeconds = 180.f;
    Engine::Ref<Engine::Text> label;
    std::string readyText;
    std::string waitingText = "{0}";

    // Adds 200 gold (saved in the record, shown on the gold display) and begins the rest.
    void AddCoin();
    bool OnHostMessage(std::string_view message) override;
    // Game seconds until the button may be pressed again; 0 when it may.
    float CooldownLeft() const { return _cooldownLeft; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTap();
    void ShowState();
    void RememberCooldown() const;

    float _cooldownLeft = 0.f;
    int _shownSeconds = -1;  // what the label shows: whole seconds left, 0 when ready
};
