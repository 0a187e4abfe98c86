/*
 * Passes a stand's shelf count to the model and the model's change events on to listeners, keeping
 * no copy of the count itself.
 */
#pragma once
#include <string>
#include <vector>

#include "Buildings/Panels/StandModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"

class StandViewModel : public Modules::DesignPatterns::MVVMs::BaseViewModel {
public:
    explicit StandViewModel(StandModel& standModel) : _standModel(standModel) {
        _standModel.PropertyChanged.Subscribe(
            [this](BaseModel*, const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) {
                OnPropertyChanged(e.PropertyName);
            });
    }
    static const std::vector<std::string>& PropertyNames() {
        /* Must match the name StandModel gives to SetField. */
        static const std::vector<std::string> names{"RemainedProductCount"};
        return names;
    }

    int RemainedProductCount() const { return _standModel.RemainedProductCount(); }
    /* The value is the count of products on the shelf, despite the parameter's name. */
    void UpdateValues(int remainedMaterialCount) { _standModel.SetRemainedProductCount(remainedMaterialCount); }

private:
    StandModel& _standModel;
};
