#pragma once
#include "Buildings/IBuildingZone.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class IItemFactory;

class IKitchen : public virtual IBuildingZone,
                 public Modules::DesignPatterns::Singletons::IRegisterReference<IItemFactory*> {
public:
    // At least one product in stock (delivery men are sent only to such kitchens).
    virtual bool IsAnyItemOnInventory() const = 0;
};
