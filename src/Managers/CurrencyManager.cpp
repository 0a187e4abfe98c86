#include "Managers/CurrencyManager.h"

#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Managers/CurrencyView.h"
#include "Managers/GameManager.h"

void CurrencyManager::RegisterReference() {
    // The main panel's display; looked up in the scene until the interface manager hands it over.
    _currencyView = Engine::SceneManager::CurrentOrNull() ? Engine::FindObjectOfType<CurrencyView>(true) : nullptr;
    _currencyModel = std::make_unique<CurrencyModel>();
    _currencyViewModel = std::make_unique<CurrencyViewModel>(*_currencyModel);
    if (_currencyView)
        _currencyView->BindViewModel(_currencyViewModel.get());
    else
        Engine::Log::Warning("CurrencyManager: no CurrencyView in the scene; the gold label stays blank");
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
    *balance = sum < 0 ? 0 : static_cast<int>(sum > most ? most : sum);
    if (_currencyModel) _currencyModel->SetValues(_diamond, _redGem, _gold);
    if (stored) *stored = *balance;
}
