#pragma once
// The visible token of one stack of goods or coins. Inventories keep counts by key; an item
// only shows the goods and carries them from one holder to another.
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"
#include "Items/IItemTransfer.h"
#include "Modules/DesignPatterns/ObjectPools/IPoolable.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class ItemDataSO;

// Initialize(type, count, sprite, initialPosition, setRoot): a sprite is a sprite name, empty
// for none; setRoot is accepted and does nothing.
class IItem : public Modules::DesignPatterns::Singletons::IRegisterReference<const ItemDataSO*>,
              public Modules::DesignPatterns::Singletons::IInitializable<const std::string&, int, const std::string&,
                                                                         Engine::Vector3, bool>,
              public IItemTransfer,
              public Modules::DesignPatterns::ObjectPools::IPoolable {
public:
    ~IItem() override = default;
    // Item key of the goods (ProductA_A) or a currency name (Money).
    virtual const std::string& Type() const = 0;
    virtual int Count() const = 0;
    virtual Engine::Transform* Transform() const = 0;
};
