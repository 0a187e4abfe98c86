#include "App/StateDump.h"

#include <fstream>

#include "App/AutoplaySoakDump.h"
#include "App/EconomyDump.h"
#include "App/GuestDump.h"
#include "App/HuntingDump.h"
#include "App/ProgressDump.h"
#include "App/StageDump.h"
#include "Buildings/Inventories/StandInventoryModule.h"
#include "Buildings/Stand.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Creatures/CreatureStateMachine.h"
#include "Creatures/DeliveryMan.h"
#include "Creatures/MoveMentModles/DeliveryManMovementModule.h"
#include "Creatures/MoveMentModles/PlayerMovementModule.h"
#include "Creatures/Player.h"
#include "Creatures/PlayerStatsModule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/DesktopAdBridge.h"
#include "Engine/Render/Camera.h"
#include "Items/BezierCurveMover.h"
#include "Items/Item.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/BuildingController.h"
#include "Stages/VillageZoneController.h"
#include "UI/SaveNotice.h"

namespace App {

namespace {

nlohmann::json XY(Engine::Vector3 v) { return nlohmann::json::array({v.x, v.y}); }

nlohmann::json PlayerDump(Player& player) {
    nlohmann::json p;
    p["position"] = XY(player.Transform()->Position());
    const auto* movement = player.MovementModule();
    p["facingRight"] = movement ? movement->IsFacingRight() : true;
    p["moving"] = movement ? movement->IsMoving() : false;
    const CreatureStateMachine* fsm = player.StateMachine();
    const auto* state = fsm ? fsm->CurrentState() : nullptr;
    p["state"] = !state ? "None" : state == const_cast<CreatureStateMachine*>(fsm)->CreatureRunState() ? "Run" : "Idle";
    // What the player carries is its book in the save record; reading it here adds no book.
    nlohmann::json inventory = nlohmann::json::object();
    if (GameManager* game = GameManager::InstanceIfAny()) {
        const auto& books = game->SaveRecord().CreatureItems;
        if (auto book = books.find(Engine::EnumToString(ECreatureType::Player)); book != books.end())
            for (const auto& [key, count] : book->second) inventory[key] = count;
    }
    p["inventory"] = std::move(inventory);
    p["capacity"] = player.PlayerStatsModule ? player.PlayerStatsModule->MaxProductInventorySize() : 0;
    return p;
}

// The stand that sells what this bag holds, with its stock and capacity; null for an empty
// bag or goods no stand of the stage sells.
nlohmann::json StandForBag(const BuildingController* buildings, const InventoryModule::ItemBook& bag) {
    if (!buildings) return nullptr;
    for (const Engine::Ref<BuildingZone>& entry : buildings->BuildingsInOrder()) {
        const auto* stand = dynamic_cast<const Stand*>(entry.Get());
        if (!stand || !stand->Inventory() || !bag.contains(stand->InputItemKey())) continue;
        return {{"key", stand->BuildingKey()},
                {"stock", stand->Inventory()->CurrentInventorySize()},
                {"capacity", stand->Inventory()->MaxInventorySize()}};
    }
    return nullptr;
}

// The delivery men in the village, in the order they came: where each stands, its order state,
// the building its order is for, what its bag holds and the stand that sells it.
nlohmann::json DeliveryMenDump(Engine::SceneManager& scenes) {
    nlohmann::json list = nlohmann::json::array();
    const auto* village = scenes.FindObjectOfType<VillageZoneController>();
    if (!village) return list;
    const auto* buildings = scenes.FindObjectOfType<BuildingController>();
    for (const Engine::Ref<IDeliveryMan>& entry : village->Delivery().DeliveryMen()) {
        IDeliveryMan* deliveryMan = entry.Get();
        if (!deliveryMan) continue;
        nlohmann::json d;
        d["position"] = XY(deliveryMan->Transform()->Position());
        d["command"] = Engine::EnumToString(deliveryMan->CommandState());
        const auto& order = deliveryMan->GetDestination();
        d["destination"] = order ? nlohmann::json(order->Key) : nlohmann::json();
        nlohmann::json bag = nlohmann::json::object();
        nlohmann::json stand = nullptr;
        if (const auto* man = dynamic_cast<const DeliveryMan*>(deliveryMan); man && man->InventoryModule()) {
            for (const auto& [key, count] : man->InventoryModule()->Inventory()) bag[key] = count;
            stand = StandForBag(buildings, man->InventoryModule()->Inventory());
        }
        d["bag"] = std::move(bag);
        d["stand"] = std::move(stand);
        // How long his bag has held something without a break (the soak's watch on idle workers).
        if (const auto* man = dynamic_cast<const DeliveryMan*>(deliveryMan)) d["heldFor"] = man->SecondsHoldingGoods();
        // How far he still has to walk to his order's point (the soak's watch on walkers).
        if (const auto* man = dynamic_cast<const DeliveryMan*>(deliveryMan); man && man->MovementModule())
            d["toGo"] = Engine::Vector2::Distance(man->Transform()->Position(), man->MovementModule()->Destination());
        list.push_back(std::move(d));
    }
    return list;
}

// Advertising requests the run's bridge received, by tag.
nlohmann::json AdsDump() {
    nlohmann::json ads = nlohmann::json::object();
    if (const Engine::DesktopAdBridge* bridge = Engine::DesktopAdBridge::Current())
        for (const auto& [tag, count] : bridge->Requests()) ads[tag] = count;
    return ads;
}

}  // namespace

nlohmann::json BuildStateDump(Engine::SceneManager& scenes) {
    nlohmann::json dump;
    dump["time"] = Engine::Time::Now();
    dump["frames"] = Engine::Time::FrameCount();
    dump["seed"] = Engine::Random::Seed();
    dump["gold"] = CurrencyManager::Instance().Gold();
    if (auto* player = scenes.FindObjectOfType<Player>()) {
        dump["player"] = PlayerDump(*player);
        dump["player"]["weapon"] = WeaponDump(*player);
    }
    if (Engine::Camera* camera = Engine::Camera::Main())
        dump["camera"] = {{"position", XY(camera->Transform()->Position())}, {"size", camera->OrthographicSize()}};
    int inFlight = 0, pooled = 0;
    for (Item* item : scenes.FindObjectsOfType<Item>(true)) {
        if (!item->IsInitialized())
            ++pooled;
        else if (item->Mover() && item->Mover()->IsRunning())
            ++inFlight;
    }
    dump["items"] = {{"inFlight", inFlight}, {"pooled", pooled}};
    {
        const RunCounters& c = VolatileDataManager::Instance().Counters;
        dump["counters"] = {{"monstersKilled", c.monstersKilled},       {"fruitDropped", c.fruitDropped},
                            {"fruitPickedUp", c.fruitPickedUp},         {"fruitExpired", c.fruitExpired},
                            {"cansMade", c.cansMade},                   {"cansSold", c.cansSold},
                            {"coinsPaidByGuests", c.coinsPaidByGuests}, {"goldCollected", c.goldCollected},
                            {"goldSpent", c.goldSpent},                 {"goldRewarded", c.goldRewarded}};
    }
    // Every object pool's books against who holds its objects (the soak's check).
    dump["pools"] = PoolsDump(scenes);
    // The hunting grounds' monsters.
    dump["monsters"] = MonstersDump(scenes);
    dump["deliveryMen"] = DeliveryMenDump(scenes);
    dump["ads"] = AdsDump();
    // The economy's buildings and hunting grounds.
    dump["buildings"] = BuildingsDump(scenes);
    dump["huntingZones"] = HuntingZonesDump(scenes);
    // The village's guests and the desk they pay at.
    dump["guests"] = GuestsDump(scenes);
    dump["guestPool"] = GuestPoolDump(scenes);
    dump["desk"] = DeskDump(scenes);
    dump["tutorial"] = TutorialDump(scenes);
    dump["goal"] = GoalDump(scenes);
    dump["quests"] = QuestsDump(scenes);
    dump["workers"] = WorkersDump();
    // The running stage and the buildings' upgrade levels.
    dump["stage"] = StageDump(scenes);
    dump["upgrades"] = UpgradesDump(scenes);
    // What each building's upgrade panel offers (the bot reads it as a player reads the prices).
    dump["upgradeOffers"] = UpgradeOffersDump(scenes);
    if (GameManager* game = GameManager::InstanceIfAny()) dump["saveRecord"] = game->SaveRecord();
    // Whether saving works, as the player sees it: the last write failed, the notice is up.
    if (const GameManager* game = GameManager::InstanceIfAny()) {
        const SaveNotice* notice = scenes.FindObjectOfType<SaveNotice>(true);
        const bool shown = notice && notice->Notice && notice->Notice->ActiveInHierarchy();
        dump["save"] = {{"failing", game->SaveFailing()}, {"noticeShown", shown}};
    }
    return dump;
}

bool WriteStateDump(Engine::SceneManager& scenes, const std::string& path, const nlohmann::json& extra) {
    nlohmann::json dump = BuildStateDump(scenes);
    if (extra.is_object())
        for (const auto& [key, value] : extra.items()) dump[key] = value;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.close();
    if (!out) {
        Engine::Log::Error("could not write the state dump to " + path);
        return false;
    }
    return true;
}

}  // namespace App
