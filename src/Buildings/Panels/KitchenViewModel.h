/*
 * Stands between a kitchen's model and its panel: values written through UpdateValues go into the
 * model, whose change events are passed on under the same property names, and the getters read
 * straight from the model.
 */
#pragma once
#include <string>
#include <vector>

#include "Buildings/Panels/KitchenModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"

class KitchenViewModel : public Modules::DesignPatterns::MVVMs::BaseViewModel {
public:
    explicit KitchenViewModel(KitchenModel& kitchenModel) : _kitchenModel(kitchenModel) {
        _kitchenModel.PropertyChanged.Subscribe(
            [this](BaseModel*, const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) {
                OnPropertyChanged(e.PropertyName);
            });
    }
    static const std::vector<std::string>& PropertyNames() {
        /* These must match the names KitchenModel gives to SetField, since those are what the
           forwarded events carry. */
        static const std::vector<std::string> names{"RemainedMaterialCount", "ElapsedTime", "ProductLeadTime"};
        return names;
    }

    int RemainedMaterialCount() const { return _kitchenModel.RemainedMaterialCount(); }
    float ElapsedTime() const { return _kitchenModel.ElapsedTime(); }
    float ProductLeadTime() const { return _kitchenModel.ProductLeadTime(); }

    void UpdateValues(int remainedMaterialCount, float elapsedTime, float productLeadTime) {
        _kitchenModel.SetValues(remainedMaterialCount, elapsedTime, productLeadTime);
    }

private:
    /* Held by reference, not owned: the model must outlive this object. */
    KitchenModel& _kitchenModel;
};
