#pragma once
// The run's shared scratch state; nothing here is saved. It outlives every stage scene, so
// whatever it names in a scene it holds as a handle: the player and the hunting zones of a
// stage that has been left read as gone, never as a pointer into a dead scene.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Buildings/EActiveStatus.h"
#include "Engine/Core/Object.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"
#include "Items/EStageMaterialType.h"
#include "Managers/RunCounters.h"
#include "Managers/UnbookedGoods.h"
#include "Modules/DesignPatterns/Singletons/Singleton.h"

class Player;
class KitchenStatsModule;
class StandStatsModule;
class HuntingZone;

// Scene object -> value, keyed by handle. The entry of an object that has been destroyed
// reads as absent and is dropped at the next write, so a new object at a dead one's address
// never finds the old value.
template <class K, class V>
class HandleMap {
public:
    std::optional<V> Find(const K* key) const {
        if (!key) return std::nullopt;
        for (const auto& [handle, value] : _entries)
            if (handle.Get() == key) return value;
        return std::nullopt;
    }
    bool Contains(const K* key) const { return Find(key).has_value(); }
    // Sets the value, adding the entry when the object has none.
    void Set(const Engine::Ref<K>& key, V value) {
        if (!key) return;
        Prune();
        for (auto& [handle, stored] : _entries)
            if (handle == key) {
                stored = std::move(value);
                return;
            }
        _entries.emplace_back(key, std::move(value));
    }
    // Adds the entry unless the object has one; answers whether it was added.
    bool TryAdd(const Engine::Ref<K>& key, V value) {
        if (!key || Contains(key.Get())) return false;
        Set(key, std::move(value));
        return true;
    }
    // Entries whose object still lives.
    size_t Count() const {
        return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                 [](const auto& entry) { return static_cast<bool>(entry.first); }));
    }
    void Clear() { _entries.clear(); }

private:
    void Prune() {
        std::erase_if(_entries, [](const auto& entry) { return !entry.first; });
    }
    std::vector<std::pair<Engine::Ref<K>, V>> _entries;
};

class VolatileDataManager : public Modules::DesignPatterns::Singletons::Singleton<VolatileDataManager> {
public:
    void RegisterReference() {
        _customerTrigger = false;
        _superHunterTrigger = false;
    }

    // What a guest pays for one item; only the material letter matters.
    static int GetItemPrice(std::optional<EItemType> item1, std::optional<EMaterialType> item2);

    // The running stage's player, set by the player factory when it places it.
    Engine::Ref<::Player> Player;
    std::map<EMaterialType, EStageMaterialType> MaterialMappings;
    std::map<std::string, int> ItemPrices;
    // A stats module lives in its building, so each is held with that building as its owner.
    std::map<EMaterialType, Engine::Ref<::KitchenStatsModule>> KitchenStatsModule;
    std::map<EMaterialType, Engine::Ref<::StandStatsModule>> StandStatsModule;
    // Each hunting zone with its status when it was instantiated.
    HandleMap<::HuntingZone, EActiveStatus> HuntingZoneActiveStatuses;
    std::set<EMaterialType> CurrentActiveMaterials;
    // Totals of the whole run; a stage change keeps them.
    RunCounters Counters;
    // Goods in the air or carried by guests and delivery men, which every save books.
    UnbookedGoods Unbooked;

    bool CustomerTrigger() const { return _customerTrigger; }
    void SetCustomerTrigger(bool v) { _customerTrigger = v; }
    bool SuperHunterTrigger() const { return _superHunterTrigger; }
    void SetSuperHunterTrigger(bool v) { _superHunterTrigger = v; }

private:
    bool _customerTrigger = false;
    bool _superHunterTrigger = false;
};
