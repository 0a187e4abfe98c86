#pragma once
// The run's shared scratch state; nothing here is saved.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Buildings/EActiveStatus.h"
#include "Items/EItemType.h"
#include "Items/EMaterialType.h"
#include "Items/EStageMaterialType.h"
#include "Modules/DesignPatterns/Singletons/Singleton.h"

class Player;
class KitchenStatsModule;
class StandStatsModule;
class HuntingZone;

class VolatileDataManager : public Modules::DesignPatterns::Singletons::Singleton<VolatileDataManager> {
public:
    void RegisterReference() {
        _customerTrigger = false;
        _superHunterTrigger = false;
    }

    // What a guest pays for one item; only the material letter matters.
    static int GetItemPrice(std::optional<EItemType> item1, std::optional<EMaterialType> item2);

    ::Player* Player = nullptr;
    std::map<EMaterialType, EStageMaterialType> MaterialMappings;
    std::map<std::string, int> ItemPrices;
    std::map<EMaterialType, ::KitchenStatsModule*> KitchenStatsModule;
    std::map<EMaterialType, ::StandStatsModule*> StandStatsModule;
    std::map<::HuntingZone*, EActiveStatus> HuntingZoneActiveStatuses;
    std::set<EMaterialType> CurrentActiveMaterials;

    bool CustomerTrigger() const { return _customerTrigger; }
    void SetCustomerTrigger(bool v) { _customerTrigger = v; }
    bool SuperHunterTrigger() const { return _superHunterTrigger; }
    void SetSuperHunterTrigger(bool v) { _superHunterTrigger = v; }

private:
    bool _customerTrigger = false;
    bool _superHunterTrigger = false;
};
