#pragma once
// Hands out pooled items by key, with the sprite the key calls for on this stage, and takes
// them back.
#include <string>

#include "Engine/Core/Math.h"
#include "Items/IItem.h"

class ItemDataSO;

class IItemFactory {
public:
    virtual ~IItemFactory() = default;
    virtual const ::ItemDataSO* ItemDataSO() const = 0;
    virtual void SetItemDataSO(const ::ItemDataSO* itemDataSO) = 0;
    // A ready, active item at initialzePosition; the caller owns it until ReturnItem.
    virtual IItem* GetItem(const std::string& itemType, int count, Engine::Vector3 initialzePosition, bool atRoot) = 0;
    // Parks the item under the stage root, inactive, back in the pool.
    virtual void ReturnItem(IItem* item) = 0;
};
