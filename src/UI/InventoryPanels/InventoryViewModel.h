/*
 * Puts the seven item counts of the model before the view without copying them. UpdateValues sends
 * a new set down to the model, the model's change events come back up through the subscription
 * made in the constructor, and the getters then read the model directly.
 */
#pragma once
#include <string>
#include <vector>

#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"
#include "UI/InventoryPanels/InventoryModel.h"

namespace UI::InventoryPanels {

class InventoryViewModel : public Modules::DesignPatterns::MVVMs::BaseViewModel {
public:
    explicit InventoryViewModel(InventoryModel& model) : _model(model) {
        _model.PropertyChanged.Subscribe(
            [this](BaseModel*, const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) {
                // The name is passed on unchanged, so listeners here see the same property names
                // the model uses.
                OnPropertyChanged(e.PropertyName);
            });
    }
    // One list, built on the first call and shared by all view models of this type. Its entries
    // must match the names in InventoryModel::SetValues; a new count needs an entry in both
    // places.
    static const std::vector<std::string>& PropertyNames() {
        static const std::vector<std::string> names{"TomatoCount",       "CucumberCount",    "BeanCount",
                                                    "TomatoCanCount",    "CucumberCanCount", "BeanCanCount",
                                                    "TomatoStewCanCount"};
        return names;
    }

    int TomatoCount() const { return _model.TomatoCount(); }
    int CucumberCount() const { return _model.CucumberCount(); }
    int BeanCount() const { return _model.BeanCount(); }
    int TomatoCanCount() const { return _model.TomatoCanCount(); }
    int CucumberCanCount() const { return _model.CucumberCanCount(); }
    int BeanCanCount() const { return _model.BeanCanCount(); }
    int TomatoStewCanCount() const { return _model.TomatoStewCanCount(); }

    void UpdateValues(int tomatoCount, int cucumberCount, int beanCount, int tomatoCanCount, int cucumberCanCount,
                      int beanCanCount, int tomatoStewCanCount) {
        // Passed on by position, so the order must stay that of InventoryModel::SetValues.
        _model.SetValues(tomatoCount, cucumberCount, beanCount, tomatoCanCount, cucumberCanCount, beanCanCount,
                         tomatoStewCanCount);
    }

private:
    // Not owned: the model must live longer than this object.
    InventoryModel& _model;
};

}  // namespace UI::InventoryPanels
