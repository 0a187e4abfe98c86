#include "Managers/CurrencyManager.h"

#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Managers/CurrencyView.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

CurrencyView* CurrencyManager::MainPanelView() {
    // Only the main panel's view shows the balance; a shop or reward panel with a view of its
    // own does not take the binding. A scene without an interface root gets none made for it
    // (a stray one would outlive the scene and push out the next stage's own).
    if (!Engine::SceneManager::CurrentOrNull() || !Engine::FindObjectOfType<UIManager>()) return nullptr;
    const UI_Panel_Main* panel = UIManager::Instance()->UI_Panel_Main();
    return panel ? panel->CurrencyView.Get() : nullptr;
}

void CurrencyManager::RegisterReference() {
    if (!_currencyModel) {
        _currencyModel = std::make_unique<CurrencyModel>();
        _currencyViewModel = std::make_unique<CurrencyViewModel>(*_currencyModel);
    }
    CurrencyView* view = MainPanelView();
    if (!view) {
        _currencyView = nullptr;
        Engine::Log::Warning("CurrencyManager: the main panel has no CurrencyView; the gold label stays blank");
        return;
    }
    // A view already bound (a panel that outlived the last stage) keeps its one subscription.
    if (_currencyView.Get() != view) view->BindViewModel(_currencyViewModel.get());
    _currencyView = view;
}

SaveRecord* CurrencyManager::Record() {
    GameManager* game = GameManager::InstanceIfAny();
    return game ? &game->SaveRecord() : nullptr;
}

void CurrencyManager::Initialize() {
    if (SaveRecord* record = Record()) {
        _gold = record->Gold;
        _diamond = record->Diamond;
        _redGem = record->RedGem;
    }
    if (_currencyModel) _currencyModel->SetValues(_diamond, _redGem, _gold);
}

void CurrencyManager::AddCurrency(ECurrencyType currencyType, int value) { ChangeCurrency(currencyType, value); }

void CurrencyManager::AddReward(ECurrencyType currencyType, int value) {
    const int before = _gold;
    ChangeCurrency(currencyType, value);
    if (currencyType == ECurrencyType::Gold && _gold > before)
        VolatileDataManager::Instance().Counters.goldRewarded += _gold - before;
}

void CurrencyManager::RemoveCurrency(ECurrencyType currencyType, int value) { ChangeCurrency(currencyType, -value); }

void CurrencyManager::ChangeCurrency(ECurrencyType currencyType, int amount) {
    SaveRecord* record = Record();
    int* balance = nullptr;
    int* stored = nullptr;
    switch (currencyType) {
        case ECurrencyType::Gold:
            balance = &_gold;
            stored = record ? &record->Gold : nullptr;
            break;
        case ECurrencyType::RedGem:
            balance = &_redGem;
            stored = record ? &record->RedGem : nullptr;
            break;
        case ECurrencyType::Diamond:
            balance = &_diamond;
            stored = record ? &record->Diamond : nullptr;
            break;
        default:
            return;  // Money and Star keep no balance
    }
    // Summed wide so a huge reward cannot wrap round to a negative balance.
    const long long sum = static_cast<long long>(*balance) + amount;
    constexpr long long most = std::numeric_limits<int>::max();
    const int before = *balance;
    *balance = sum < 0 ? 0 : static_cast<int>(sum > most ? most : sum);
    if (currencyType == ECurrencyType::Gold && *balance < before)
        VolatileDataManager::Instance().Counters.goldSpent += before - *balance;
    if (_currencyModel) _currencyModel->SetValues(_diamond, _redGem, _gold);
    if (stored) *stored = *balance;
}
