/*
 * Holds the three currency counts for display and hands each new value to SetField under its
 * getter's name, the same names CurrencyViewModel lists in PropertyNames.
 */
#pragma once
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

class CurrencyModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int DiamondCount() const { return _diamondCount; }
    int RedGemCount() const { return _redGemCount; }
    int GoldCount() const { return _goldCount; }

    void SetValues(int diamondCount, int redGemCount, int goldCount) {
        SetField(_diamondCount, diamondCount, "DiamondCount");
        SetField(_redGemCount, redGemCount, "RedGemCount");
        SetField(_goldCount, goldCount, "GoldCount");
    }

private:
    int _diamondCount = 0;
    int _redGemCount = 0;
    int _goldCount = 0;
};
