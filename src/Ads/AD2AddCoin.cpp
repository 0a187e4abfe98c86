#include "Ads/AD2AddCoin.h"

#include <algorithm>
#include <cmath>

#include "Ads/OpenAD.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"

namespace {
// A rest is at most a day; content and the stored setting are held to that.
constexpr float kLongestCooldown = 86400.f;

std::string Clock(int seconds) {
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}
}  // namespace

void AD2AddCoin::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "cooldownSeconds", cooldownSeconds, Engine::Between(0, kLongestCooldown));
    Engine::Field(v, "label", label);
    Engine::Field(v, "readyText", readyText);
    Engine::Field(v, "waitingText", waitingText);
}

void AD2AddCoin::Start() {
    ad2CoinButton = GetComponent<Engine::Button>();
    if (Engine::Button* button = ad2CoinButton.Get()) button->onClick.AddListener([this] { OnTap(); }, this);
    // A rest left from the last run goes on; the stored number is held to this button's rest.
    if (const Engine::StoredSettings* settings = Engine::StoredSettings::Current())
        _cooldownLeft = std::clamp(static_cast<float>(settings->GetInt(CooldownSetting, 0)), 0.f, cooldownSeconds);
    Engine::Application::PauseChanged().Subscribe(
        [this](bool paused) {
            if (paused) RememberCooldown();
        },
        this);
    Engine::Application::Quitting().Subscribe([this] { RememberCooldown(); }, this);
    ShowState();
}

void AD2AddCoin::OnDestroy() {
    if (Engine::Button* button = ad2CoinButton.Get()) button->onClick.RemoveListeners(this);
    Engine::Application::PauseChanged().UnsubscribeOwner(this);
    Engine::Application::Quitting().UnsubscribeOwner(this);
}

void AD2AddCoin::Update() {
    if (_cooldownLeft <= 0.f) return;
    _cooldownLeft = std::max(0.f, _cooldownLeft - Engine::Time::DeltaTime());
    ShowState();
}

void AD2AddCoin::OnTap() {
    // The bridge rewards by message to this object's name; the callback only documents what
    // a watched video leads to.
    OpenAD::Instance().ADVideo(
        RequestTag, [this] { AddCoin(); }, GameObject()->Name());
}

void AD2AddCoin::AddCoin() {
    CurrencyManager::Instance().AddReward(ECurrencyType::Gold, Reward);
    _cooldownLeft = cooldownSeconds;
    RememberCooldown();
    ShowState();
}

bool AD2AddCoin::OnHostMessage(std::string_view message) {
    if (message != RewardMessage) return false;
    AddCoin();
    return true;
}

void AD2AddCoin::ShowState() {
    const int seconds = static_cast<int>(std::ceil(_cooldownLeft));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (Engine::Button* button = ad2CoinButton.Get()) button->SetInteractable(seconds == 0);
    if (Engine::Text* text = label.Get()) {
        std::string shown = readyText;
        if (seconds > 0) {
            shown = waitingText;
            if (auto at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, Clock(seconds));
        }
        text->SetText(shown);
    }
}

void AD2AddCoin::RememberCooldown() const {
    Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    if (!settings) return;
    // Written only when it changes: most runs never watch a video.
    const int seconds = static_cast<int>(std::ceil(_cooldownLeft));
    if (settings->GetInt(CooldownSetting, 0) != seconds) settings->SetInt(CooldownSetting, seconds);
}
