/*
 * Stands between CurrencyModel and a view: reads go straight to the model, and each change the
 * model announces is passed on under the same property name.
 */
#pragma once
#include <string>
#include <vector>

#include "Managers/CurrencyModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"

class CurrencyViewModel : public Modules::DesignPatterns::MVVMs::BaseViewModel {
public:
    explicit CurrencyViewModel(CurrencyModel& model) : _model(model) {
        _model.PropertyChanged.Subscribe(
            [this](BaseModel*, const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) {
                OnPropertyChanged(e.PropertyName);
            });
    }
    static const std::vector<std::string>& PropertyNames() {
        static const std::vector<std::string> names{"DiamondCount", "RedGemCount", "GoldCount"};
        return names;
    }

    int DiamondCount() const { return _model.DiamondCount(); }
    int RedGemCount() const { return _model.RedGemCount(); }
    int GoldCount() const { return _model.GoldCount(); }

    void UpdateValues(int diamondCount, int redGemCount, int goldCount) {
        _model.SetValues(diamondCount, redGemCount, goldCount);
    }

private:
    /* Not owned, so the model must outlive this object; CurrencyManager declares its model before
       its view model, which makes the model the last destroyed. */
    CurrencyModel& _model;
};
