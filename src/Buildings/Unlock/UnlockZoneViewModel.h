/*
 * Stands between an unlock pad's model and its view: gold values are written through to the model,
 * and the model's change events are passed on to whoever listens here.
 */
#pragma once
#include <string>
#include <vector>

#include "Buildings/Unlock/UnlockZoneModel.h"
#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"

class UnlockZoneViewModel : public Modules::DesignPatterns::MVVMs::BaseViewModel {
public:
    explicit UnlockZoneViewModel(UnlockZoneModel& unlockZoneModel) : _unlockZoneModel(unlockZoneModel) {
        /* The event is forwarded under the model's own property name, such as GoldCount. The
           handler captures this. */
        _unlockZoneModel.PropertyChanged.Subscribe(
            [this](BaseModel*, const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) {
                OnPropertyChanged(e.PropertyName);
            });
    }
    static const std::vector<std::string>& PropertyNames() {
        static const std::vector<std::string> names{"Gold", "MaxGold"};
        return names;
    }

    int Gold() const { return _unlockZoneModel.GoldCount(); }
    int MaxGold() const { return _unlockZoneModel.MaxGoldCount(); }

    void UpdateValues(int gold, int maxGold) {
        _unlockZoneModel.SetGoldCount(gold);
        _unlockZoneModel.SetMaxGoldCount(maxGold);
    }

private:
    /* Not owned; the model must outlive this object. */
    UnlockZoneModel& _unlockZoneModel;
};
