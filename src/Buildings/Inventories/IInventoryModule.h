#pragma once
// What every holder of goods shares: a book of counts by item key (a key exists only while
// its count is above 0), the capacity, the coins promised to it that are still in the air,
// and the per-frame send.
#include <string>

#include "Buildings/Inventories/IItemReceiver.h"
#include "Engine/Core/Event.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

class IItemFactory;

class IInventoryModule : public virtual IItemReceiver, public Modules::DesignPatterns::Singletons::IInitializable<> {
public:
    // Coins promised to this inventory that are still flying.
    virtual int TempMoney() const = 0;
    virtual void SetTempMoney(int value) = 0;
    virtual int MaxInventorySize() const = 0;
    // The sum of every count in the book.
    virtual int CurrentInventorySize() const = 0;
    // True from the start of an incoming transfer until the next arrival.
    virtual bool IsItemReceiving() const = 0;
    virtual void SetIsItemReceiving(bool value) = 0;
    virtual IItemFactory* ItemFactory() const = 0;
    // Goods arrive at once, with no flight (the desk books payments this way).
    virtual void ReceiveItemNoThroughTransfer(const std::string& inputItemKey, int count) = 0;
    // Raised after every addition and every effective removal.
    virtual Engine::Event<>& OnInventoryCountChanged() = 0;
    virtual void Tick() = 0;
};
