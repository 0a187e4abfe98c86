/*
 * Holds the carried count and the bag's limit, each written through SetField under its property
 * name.
 */
#pragma once
// How full the player's bag is.
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

namespace UI::InventoryPanels {

class CurrentInventoryCountModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int CurrentInventorySize() const { return _currentInventorySize; }
    int MaxInventorySize() const { return _maxInventorySize; }

    // Two separate steps: anything the first SetField sets off still reads the old maximum.
    void SetValues(int currentInventorySize, int maxInventorySize) {
        SetField(_currentInventorySize, currentInventorySize, "CurrentInventorySize");
        SetField(_maxInventorySize, maxInventorySize, "MaxInventorySize");
    }

private:
    int _currentInventorySize = 0;
    int _maxInventorySize = 0;
};

}  // namespace UI::InventoryPanels
