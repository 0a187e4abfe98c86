#pragma once
// A trigger area where goods pass between a creature and a building. It holds nothing: what a
// creature gives goes on to the receiver inventory, and a creature that takes joins the
// sender inventory's queue. A zone whose input key is "Money" is an unlock pad.
#include <string>

#include "Buildings/Inventories/IItemReceiver.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class IBuildingInventoryModule;
class ICreatureItemReceiver;
class IUnlockZoneProperty;
namespace Engine {
class Transform;
}

class ITradeZone : public virtual IItemReceiver,
                   public Modules::DesignPatterns::Singletons::IRegisterReference<
                       IUnlockZoneProperty*, Engine::Transform*, IBuildingInventoryModule*, IBuildingInventoryModule*,
                       std::string, std::string> {
public:
    virtual const std::string& BuildingKey() const = 0;
    virtual const std::string& InputItemKey() const = 0;
    virtual int TempMoney() const = 0;
    virtual void SetTempMoney(int value) = 0;
    virtual bool RegisterItemReceiver(ICreatureItemReceiver* itemReceiver, bool registered) = 0;
    // Gold the owner still lacks: required - paid - in flight (0 without an owner; <= 0 means
    // nothing to pay).
    virtual int CanReceiveMoney() const = 0;
};
