#pragma once
#include "Buildings/IBuildingZone.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class IItemFactory;

class IKitchen : public virtual IBuildingZone,
                 public Modules::DesignPatterns::Singletons::IRegisterReference<IItemFactory*> {
public:
    // At least one product in stock (delivery men are sent only to such kitchens).
    virtual bool IsAnyItemOnInventory() const = 0;
    // More products are on their way to the counter: one is cooking or flying there, or
    // material waits to be cooked. A delivery man waits for them only while this holds.
    virtual bool IsAnyProductComing() const { return false; }
};
