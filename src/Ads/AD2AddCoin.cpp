#include "Ads/AD2AddCoin.h"

#include "Ads/OpenAD.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Managers/CurrencyManager.h"

void AD2AddCoin::Start() {
    ad2CoinButton = GetComponent<Engine::Button>();
    if (Engine::Button* button = ad2CoinButton.Get()) button->onClick.AddListener([this] { OnTap(); }, this);
}

void AD2AddCoin::OnDestroy() {
    if (Engine::Button* button = ad2CoinButton.Get()) button->onClick.RemoveListeners(this);
}

void AD2AddCoin::OnTap() {
    // The bridge rewards by message to this object's name; the callback only documents what
    // a watched video leads to.
    OpenAD::Instance().ADVideo(
        RequestTag, [this] { AddCoin(); }, GameObject()->Name());
}

void AD2AddCoin::AddCoin() { CurrencyManager::Instance().AddReward(ECurrencyType::Gold, Reward); }

bool AD2AddCoin::OnHostMessage(std::string_view message) {
    if (message != RewardMessage) return false;
    AddCoin();
    return true;
}
