/*
 * Keeps seven item counts that are handed over as one full set, each written through SetField
 * under its own property name.
 */
#pragma once
// What the player carries, one count per item key the bag knows.
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

namespace UI::InventoryPanels {

class InventoryModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int TomatoCount() const { return _tomatoCount; }
    int CucumberCount() const { return _cucumberCount; }
    int BeanCount() const { return _beanCount; }
    int TomatoCanCount() const { return _tomatoCanCount; }
    int CucumberCanCount() const { return _cucumberCanCount; }
    int BeanCanCount() const { return _beanCanCount; }
    int TomatoStewCanCount() const { return _tomatoStewCanCount; }

    // Seven ints in a row, so the compiler will not notice two swapped: three plain goods, their
    // cans in the same order, then the stew can.
    void SetValues(int tomatoCount, int cucumberCount, int beanCount, int tomatoCanCount, int cucumberCanCount,
                   int beanCanCount, int tomatoStewCanCount) {
        // The fields change one after another. Going from 2 tomatoes and 1 bean to 0 and 3, a read
        // between those two steps gives 0 and 1.
        SetField(_tomatoCount, tomatoCount, "TomatoCount");
        SetField(_cucumberCount, cucumberCount, "CucumberCount");
        SetField(_beanCount, beanCount, "BeanCount");
        SetField(_tomatoCanCount, tomatoCanCount, "TomatoCanCount");
        SetField(_cucumberCanCount, cucumberCanCount, "CucumberCanCount");
        SetField(_beanCanCount, beanCanCount, "BeanCanCount");
        SetField(_tomatoStewCanCount, tomatoStewCanCount, "TomatoStewCanCount");
    }

private:
    int _tomatoCount = 0;
    int _cucumberCount = 0;
    int _beanCount = 0;
    int _tomatoCanCount = 0;
    int _cucumberCanCount = 0;
    int _beanCanCount = 0;
    int _tomatoStewCanCount = 0;
};

}  // namespace UI::InventoryPanels
