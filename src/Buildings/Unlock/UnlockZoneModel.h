#pragma once
// What an unlock pad shows: the gold paid in and the gold it asks for.
#include <string>

#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

class UnlockZoneModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int GoldCount() const { return _goldCount; }
    int MaxGoldCount() const { return _maxGoldCount; }
    // Set every frame by stands: the names are made once, not per call.
    void SetGoldCount(int value) {
        static const std::string name = "GoldCount";
        SetField(_goldCount, value, name);
    }
    void SetMaxGoldCount(int value) {
        static const std::string name = "MaxGoldCount";
        SetField(_maxGoldCount, value, name);
    }

    void SetValues(int gold, int maxGold) {
        SetGoldCount(gold);
        SetMaxGoldCount(maxGold);
    }

private:
    int _goldCount = 0;
    int _maxGoldCount = 0;
};
