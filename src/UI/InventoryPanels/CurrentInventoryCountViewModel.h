/*
 * Stands between the bag label and its model and keeps no counts of its own: reads go to the
 * model, UpdateValues writes to it, and its change events are raised again under the same names.
 */
#pragma once
#include <string>
#include <vector>

#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"
#include "UI/InventoryPanels/CurrentInventoryCountModel.h"

namespace UI::InventoryPanels {

class CurrentInventoryCountViewModel : public Modules::DesignPatterns::MVVMs::BaseViewModel {
public:
    explicit CurrentInventoryCountViewModel(CurrentInventoryCountModel& model) : _model(model) {
        _model.PropertyChanged.Subscribe(
            [this](BaseModel*, const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) {
                OnPropertyChanged(e.PropertyName);
            });
    }
    // Must match the names the model gives to SetField, letter for letter.
    static const std::vector<std::string>& PropertyNames() {
        static const std::vector<std::string> names{"CurrentInventorySize", "MaxInventorySize"};
        return names;
    }

    int CurrentInventorySize() const { return _model.CurrentInventorySize(); }
    int MaxInventorySize() const { return _model.MaxInventorySize(); }

    void UpdateValues(int currentInventorySize, int maxInventorySize) {
        _model.SetValues(currentInventorySize, maxInventorySize);
    }

private:
    // Held by reference, so the model must outlive this object.
    CurrentInventoryCountModel& _model;
};

}  // namespace UI::InventoryPanels
