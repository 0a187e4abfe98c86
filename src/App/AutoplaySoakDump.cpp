/*
 * Compares what each object pool reports about its idle objects with what the scene shows in use.
 * One pass walks the scene and gathers held objects as a set of addresses per pool key; a second
 * walks the pools, looks up each key in that map and writes the counts as JSON. Both sides must
 * name an object by the same address for an overlap to show, so held pointers are first turned
 * into whole-object addresses.
 */
#include "App/AutoplaySoakDump.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Buildings/Inventories/DeliveryManInventoryModule.h"
#include "Buildings/Inventories/GuestInventoryModule.h"
#include "Creatures/DeliveryMan.h"
#include "Creatures/DeliveryManFactory.h"
#include "Creatures/Guest.h"
#include "Creatures/GuestFactory.h"
#include "Creatures/IMonster.h"
#include "Creatures/MonsterFactory.h"
#include "Engine/Core/SceneManager.h"
#include "Items/BezierCurveMover.h"
#include "Items/Item.h"
#include "Items/ItemFactory.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/VillageZoneController.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp.h"

namespace App {

namespace {

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

// The same object may be reached as Item or as IItem, and base pointers into one object can differ
// in value. Casting to const void* gives the start of the most derived object, so a set counts it
// once. T needs a virtual function for this cast; null stays null.
template <class T>
const void* Whole(const T* p) {
    return p ? dynamic_cast<const void*>(p) : nullptr;
}

// Who holds which pooled object now, by pool key.
std::map<std::string, std::set<const void*>> Holders(Engine::SceneManager& scenes) {
    // Taking a reference with operator[] creates the key, so the item pool reports 0 lent even
    // when nothing is out. std::map keeps such references valid while other keys are added, which
    // the loops below rely on.
    std::map<std::string, std::set<const void*>> held;
    // Items: flying, lying on a ground, carried in a stack by a guest or a delivery man.
    std::set<const void*>& items = held[ItemFactory::PoolKey];
    for (const Item* item : scenes.FindObjectsOfType<Item>(true))
        if (item->Mover() && item->Mover()->IsRunning()) items.insert(Whole(item));
    if (const auto* hunting = scenes.FindObjectOfType<HuntingZoneController>()) {
        for (const HuntingZoneController::DropItem& drop : hunting->DroppedItems()) items.insert(Whole(drop.Item));
        for (const auto& [key, zone] : hunting->HuntingZones())
            if (const HuntingZone* z = zone.Get())
                for (const auto& m : z->CurrentSpawnedMonsters())
                    if (const IMonster* monster = m.Get())
                        held[MonsterFactory::PoolKey(monster->MaterialType())].insert(Whole(monster));
    }
    if (const auto* village = scenes.FindObjectOfType<VillageZoneController>()) {
        std::set<const void*>& guests = held[GuestFactory::PoolKey];
        for (const auto& g : village->CurrentSpawnedGuests())
            if (const IGuest* guest = g.Get()) {
                guests.insert(Whole(guest));
                // A guest of another class still counts as held; only its stack goes unread.
                if (const auto* whole = dynamic_cast<const Guest*>(guest); whole && whole->InventoryModule())
                    for (const IItem* item : whole->InventoryModule()->SpawnedItemStack()) items.insert(Whole(item));
            }
        std::set<const void*>& men = held[DeliveryManFactory::PoolKey];
        for (const auto& d : village->Delivery().DeliveryMen())
            if (const IDeliveryMan* man = d.Get()) {
                men.insert(Whole(man));
                if (const auto* whole = dynamic_cast<const DeliveryMan*>(man); whole && whole->InventoryModule())
                    for (const IItem* item : whole->InventoryModule()->SpawnedItemStack()) items.insert(Whole(item));
            }
    }
    // A null pointer inserted above would otherwise count as one lent object.
    items.erase(nullptr);
    return held;
}

}  // namespace

nlohmann::json PoolsDump(Engine::SceneManager& scenes) {
    nlohmann::json out = nlohmann::json::object();
    const auto held = Holders(scenes);
    for (const auto& [key, pool] : ObjectPoolManager::Instance().Pools()) {
        if (!pool) continue;
        const auto tally = pool->Count();
        nlohmann::json p = {{"made", tally.created}, {"destroyed", tally.destroyed}, {"pooled", tally.idle}};
        const std::vector<const void*> idle = pool->IdleObjects();
        const std::set<const void*> distinct(idle.begin(), idle.end());
        if (const auto it = held.find(key); it != held.end()) {
            p["lent"] = it->second.size();
            // Idle entries A, A, B make 3 entries but 2 distinct addresses, giving 1 here.
            p["pooledTwice"] = idle.size() - distinct.size();
            // Runs over the distinct addresses, so an object idle twice and also held counts once.
            p["pooledAndLent"] = std::count_if(distinct.begin(), distinct.end(),
                                               [&](const void* o) { return it->second.count(o) > 0; });
        } else if (key == UI_Panel_QuestClearThumbnail_PopUp::TAG) {
            // The pop-ups on screen are the lent ones; each goes back when its animation ends.
            const auto* panel = scenes.FindObjectOfType<UI_Panel_QuestClearThumbnail_PopUp>(true);
            // The panel gives a number and no addresses, so pooledAndLent is left out here.
            p["lent"] = panel ? panel->ShownCount() : 0;
            p["pooledTwice"] = idle.size() - distinct.size();
        }
        out[key] = std::move(p);
    }
    return out;
}

}  // namespace App
