#pragma once
// The stage's one item factory: fills the item pool, turns item keys into sprites through the
// stage's material mapping and parks returned items under the stage root.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Transform.h"
#include "Items/EMaterialType.h"
#include "Items/EStageMaterialType.h"
#include "Items/Factory.h"
#include "Items/IItemFactory.h"
#include "Items/MaterialMapping.h"

class ItemFactory final : public IItemFactory, public Factory {
public:
    static constexpr int DefaultPoolSize = 20;
    static constexpr int MaxPoolSize = 20;
    static inline const std::string PoolKey = "ItemPool";

    ItemFactory(Engine::Transform* parentTransform, const ::ItemDataSO* itemDataSO,
                const std::vector<MaterialMapping>& materialMappings);
    // The pool's maker points back here.
    ItemFactory(const ItemFactory&) = delete;
    ItemFactory& operator=(const ItemFactory&) = delete;

    const ::ItemDataSO* ItemDataSO() const override { return _itemDataSO; }
    void SetItemDataSO(const ::ItemDataSO* itemDataSO) override { _itemDataSO = itemDataSO; }

    IItem* GetItem(const std::string& itemType, int count, Engine::Vector3 initialzePosition, bool atRoot) override;
    void ReturnItem(IItem* item) override;

    // The sprite an item of this key shows on this stage; empty for none. Materials draw one
    // of their variants at random. The name lives in the data holder's sprite tables.
    const std::string& SpriteFor(std::string_view itemType) const { return Sprite(itemType, true); }
    // The same without the draw: the first entry of its list, every time (what a carried stack
    // shows, redrawn often, without touching the run's random numbers).
    const std::string& IconFor(std::string_view itemType) const { return Sprite(itemType, false); }

private:
    const std::string& Sprite(std::string_view itemType, bool drawVariant) const;
    void CreateItemPools();
    // What the item pool calls to make an item. The pool lives for the run and this factory
    // only as long as its stage, so the maker holds a handle to it, not `this`.
    std::function<IItem*()> ItemMaker(const Engine::Prefab* itemTemplate);
    IItem* OnInstantiateItem(const Engine::Prefab* itemTemplate);
    void CreateSpriteDictionary();

    const ::ItemDataSO* _itemDataSO;
    const std::map<EMaterialType, EStageMaterialType> _materialMappings;
    // The stage root's transform, where returned items are parked.
    const Engine::Ref<Engine::Transform> _parentTransform;
    mutable std::set<EMaterialType> _unmappedReported;  // each missing letter is reported once
};
