#pragma once
// What an unlock pad shows: the gold paid in and the gold it asks for.
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

class UnlockZoneModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int GoldCount() const { return _goldCount; }
    int MaxGoldCount() const { return _maxGoldCount; }
    // Set every frame by stands.
    void SetGoldCount(int value) { SetField(_goldCount, value, "GoldCount"); }
    void SetMaxGoldCount(int value) { SetField(_maxGoldCount, value, "MaxGoldCount"); }

    void SetValues(int gold, int maxGold) {
        SetGoldCount(gold);
        SetMaxGoldCount(maxGold);
    }

private:
    int _goldCount = 0;
    int _maxGoldCount = 0;
};
