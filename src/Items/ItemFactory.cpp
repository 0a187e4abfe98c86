/*
 * Lends out pooled items dressed for the current stage and takes them back. Building the factory
 * sets up the shared item pool and rewrites the sprite tables in DataManager; both live outside
 * the factory, so sprite lookups give this stage's answers only after construction. A lend takes
 * an item from the pool, resolves its key to a sprite through the material mapping and those
 * tables, and initializes it. A return moves the item back under the stage root before the pool
 * gets it.
 */
#include "Items/ItemFactory.h"

#include <cstring>
#include <stdexcept>

#include "Engine/Core/Enum.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Items/EItemType.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/DataManager.h"
#include "Managers/ECurrencyType.h"
#include "Modules/DesignPatterns/Keys/ListParerModule.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

// The data asset must not be null: both calls in the body read it at once.
ItemFactory::ItemFactory(Engine::Transform* parentTransform, const ::ItemDataSO* itemDataSO,
                         const std::vector<MaterialMapping>& materialMappings)
    : _itemDataSO(itemDataSO),
      _materialMappings(ListParerModule::ConvertListToDictionary(
          materialMappings, [](const MaterialMapping& m) { return m.MaterialType; },
          [](const MaterialMapping& m) { return m.StageMaterialType; })),
      _parentTransform(parentTransform) {
    CreateItemPools();
    CreateSpriteDictionary();
}

void ItemFactory::CreateItemPools() {
    const Engine::Prefab* itemTemplate = _itemDataSO->Template;
    ObjectPoolManager::Instance().CreatePool<IItem>(PoolKey, DefaultPoolSize, MaxPoolSize, true,
                                                    ItemMaker(itemTemplate));
}

std::function<IItem*()> ItemFactory::ItemMaker(const Engine::Prefab* itemTemplate) {
    // The template is fixed when the maker is built, so a later SetItemDataSO does not change what
    // this maker instantiates; OnInstantiateItem reads the data asset afresh on each call.
    return [factory = Engine::Ref<ItemFactory>(this), itemTemplate]() -> IItem* {
        if (!factory)
            throw std::runtime_error(
                "The item pool's factory went with its stage; the next stage's factory makes "
                "the items.");
        return factory->OnInstantiateItem(itemTemplate);
    };
}

IItem* ItemFactory::OnInstantiateItem(const Engine::Prefab* itemTemplate) {
    if (!itemTemplate) throw std::runtime_error("The item data asset has no item template.");
    Engine::GameObject* made = Engine::Instantiate(*itemTemplate);
    auto* item = made->GetComponent<IItem>();
    if (!item) throw std::runtime_error("The item template '" + itemTemplate->Name() + "' has no Item component.");
    // Creates the item's mover from the asset's base speed. It runs once per made item, not per
    // lend, and must come before any Transfer, which uses the mover without a check.
    item->RegisterReference(_itemDataSO);
    return item;
}

void ItemFactory::CreateSpriteDictionary() {
    DataManager* data = DataManager::Instance();
    // Starting from an empty table drops entries left by an earlier factory. Sprite returns
    // references into these tables, so none may be kept across a rebuild.
    data->ItemSprites = {};
    // try_emplace keeps the first row when two rows give the same key.
    for (const ItemSprite& row : _itemDataSO->ItemSprites)
        data->ItemSprites.try_emplace(ParserModule::ParseEnumToString(row.ItemType, row.stageMaterialType), row.Sprite);
    data->CurrentcySprites = {};
    for (const CurrencySptite& row : _itemDataSO->CurrencySptites)
        data->CurrentcySprites.try_emplace(Engine::EnumToString(row.CurrencyType), row.Sprite);
}

// Tries the key as a currency first, then as item kind plus material letter. Whatever cannot be
// resolved yields the empty name, not an exception.
const std::string& ItemFactory::Sprite(std::string_view itemType, bool drawVariant) const {
    static const std::string none;
    const DataManager* data = DataManager::Instance();
    // Money is keyed by the bare currency name; only its member name counts, not a number.
    const std::string_view currency = itemType.substr(0, itemType.find('_'));
    if (Engine::EnumFromString<ECurrencyType>(currency)) {
        const auto it = data->CurrentcySprites.find(currency);
        return it == data->CurrentcySprites.end() ? none : it->second;
    }
    const auto [itemKind, material] = ParserModule::ParseStringToEnum<EItemType, EMaterialType>(itemType);
    if (!itemKind || !material) return none;
    // With A mapped to Orange, ProductA_A becomes ProductA_Orange.
    const auto fruit = _materialMappings.find(*material);
    if (fruit == _materialMappings.end()) {
        if (_unmappedReported.insert(*material).second)
            Engine::Log::Error("The stage's material mapping has no entry for " + Engine::EnumToString(*material) +
                               " (item " + std::string(itemType) + "); its items show no sprite");
        return none;
    }
    // The sprite key (ProductA_Orange), built on the stack: member names are short.
    char key[64];
    const std::string kind = Engine::EnumToString(*itemKind), stageFruit = Engine::EnumToString(fruit->second);
    // ProductA_Orange needs 8 + 1 + 6 = 15 bytes. No terminator is written, since the view carries
    // the length, so exactly 64 still fits.
    if (kind.size() + 1 + stageFruit.size() > sizeof key) return none;
    std::memcpy(key, kind.data(), kind.size());
    key[kind.size()] = '_';
    std::memcpy(key + kind.size() + 1, stageFruit.data(), stageFruit.size());
    const auto list = data->ItemSprites.find(std::string_view(key, kind.size() + 1 + stageFruit.size()));
    if (list == data->ItemSprites.end() || list->second.empty()) return none;
    const std::vector<std::string>& sprites = list->second;
    // Entry 0 of a material list is not a variant; a list with only that entry still shows it.
    if (!drawVariant || *itemKind != EItemType::Material || sprites.size() < 2) return sprites[0];
    // Only SpriteFor on a Material with two or more entries gets here; the lower bound of 1 skips
    // entry 0.
    return sprites[static_cast<size_t>(Engine::Random::Range(1, static_cast<int>(sprites.size())))];
}

IItem* ItemFactory::GetItem(const std::string& itemType, int count, Engine::Vector3 initialzePosition, bool atRoot) {
    ObjectPoolManager& pools = ObjectPoolManager::Instance();
    // The pool made in the constructor has its maker; a maker is built only to make the pool
    // again (it was built, and allocated, on every lend).
    IItem* item = pools.HasPool(PoolKey) ? pools.GetObject<IItem>(PoolKey, {})
                                         : pools.GetObject<IItem>(PoolKey, ItemMaker(_itemDataSO->Template));
    // A key without a sprite still lends an active item, just with an empty sprite name.
    item->Initialize(itemType, count, SpriteFor(itemType), initialzePosition, atRoot);
    return item;
}

void ItemFactory::ReturnItem(IItem* item) {
    if (!item) {
        ObjectPoolManager::Instance().ReturnObject<IItem>(PoolKey, item);  // the pool's own error
        return;
    }
    Engine::Transform* itemTransform = item->Transform();
    // Once the stage root is destroyed the handle reads null, and the item goes to the pool under
    // its present parent.
    if (Engine::Transform* parent = _parentTransform.Get(); parent && itemTransform->Parent() != parent)
        itemTransform->SetParent(parent, true);
    ObjectPoolManager::Instance().ReturnObject<IItem>(PoolKey, item);
}
