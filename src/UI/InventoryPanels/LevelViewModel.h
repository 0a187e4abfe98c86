/*
 * Passes a LevelModel's level, experience and maximum through to a view: reads and writes go
 * straight to the model, and its change events are raised again under the same property names.
 */
#pragma once
#include <string>
#include <vector>

#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"
#include "UI/InventoryPanels/LevelModel.h"

namespace UI::InventoryPanels {

class LevelViewModel : public Modules::DesignPatterns::MVVMs::BaseViewModel {
public:
    explicit LevelViewModel(LevelModel& model) : _model(model) {
        _model.PropertyChanged.Subscribe(
            [this](BaseModel*, const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) {
                OnPropertyChanged(e.PropertyName);
            });
    }
    static const std::vector<std::string>& PropertyNames() {
        static const std::vector<std::string> names{"CurrentLevel", "CurrentExp", "MaxExp"};
        return names;
    }

    int CurrentLevel() const { return _model.CurrentLevel(); }
    int CurrentExp() const { return _model.CurrentExp(); }
    int MaxExp() const { return _model.MaxExp(); }

    void UpdateValues(int currentLevel, int currentExp, int maxExp) {
        _model.SetValues(currentLevel, currentExp, maxExp);
    }

private:
    // Held by reference, so the model has to outlive this object. No value is copied here, so the
    // getters cannot go stale.
    LevelModel& _model;
};

}  // namespace UI::InventoryPanels
