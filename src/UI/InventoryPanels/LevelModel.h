/*
 * Holds the level, the experience and the experience needed, each written through SetField under
 * its property name.
 */
#pragma once
// The player's level and experience towards the next one.
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

namespace UI::InventoryPanels {

class LevelModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int CurrentLevel() const { return _currentLevel; }
    int CurrentExp() const { return _currentExp; }
    int MaxExp() const { return _maxExp; }

    void SetValues(int currentLevel, int currentExp, int maxExp) {
        // Level goes first: moving from level 3 at 90/100 to level 4 at 10/150, a read after this
        // step gives 4 with 90/100.
        SetField(_currentLevel, currentLevel, "CurrentLevel");
        SetField(_currentExp, currentExp, "CurrentExp");
        SetField(_maxExp, maxExp, "MaxExp");
    }

private:
    int _currentLevel = 0;
    int _currentExp = 0;
    int _maxExp = 0;
};

}  // namespace UI::InventoryPanels
