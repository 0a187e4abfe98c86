#pragma once
// The player's balances. Never below zero, mirrored into the save record at every change,
// gold shown on the main panel.
#include <memory>

#include "Engine/Core/Object.h"
#include "Managers/CurrencyModel.h"
#include "Managers/CurrencyViewModel.h"
#include "Managers/ECurrencyType.h"
#include "Modules/DesignPatterns/Singletons/Singleton.h"

class CurrencyView;
class SaveRecord;

class CurrencyManager : public Modules::DesignPatterns::Singletons::Singleton<CurrencyManager> {
public:
    // Takes the balance display of the interface manager's main panel and binds it to the
    // model and view model. They are built once and kept for the run, so a later stage's
    // start binds that stage's panel to the same balances.
    void RegisterReference();
    // Takes the balances from the save record and shows them.
    void Initialize();

    void AddCurrency(ECurrencyType currencyType, int value);
    // A gift rather than takings (a quest's or a list's reward, an advertisement's coins): added
    // like any other, and the gold of it counted as rewarded for the run's books.
    void AddReward(ECurrencyType currencyType, int value);
    void RemoveCurrency(ECurrencyType currencyType, int value);

    int Gold() const { return _gold; }
    int Diamond() const { return _diamond; }
    int RedGem() const { return _redGem; }

private:
    void ChangeCurrency(ECurrencyType currencyType, int amount);
    static SaveRecord* Record();
    static CurrencyView* MainPanelView();

    Engine::Ref<CurrencyView> _currencyView;
    std::unique_ptr<CurrencyModel> _currencyModel;
    std::unique_ptr<CurrencyViewModel> _currencyViewModel;
    int _redGem = 0;
    int _gold = 0;
    int _diamond = 0;
};
