// Ten game minutes of the first stage with a scripted player who hunts, cooks, stocks and
// collects in a loop, the cashier and a delivery man at work and guests coming and going.
// Nothing may appear or vanish: the run counters balance, every pooled object is either in
// its pool or held by someone, and no guest or monster stands stuck in one place for more
// than a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "App/Pilot.h"
#include "App/StagePlaces.h"
#include "Buildings/Inventories/DeliveryManInventoryModule.h"
#include "Buildings/Inventories/GuestInventoryModule.h"
#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Creatures/DeliveryMan.h"
#include "Creatures/DeliveryManFactory.h"
#include "Creatures/Guest.h"
#include "Creatures/GuestFactory.h"
#include "Creatures/IMonster.h"
#include "Creatures/Monster.h"
#include "Creatures/MonsterFactory.h"
#include "Items/BezierCurveMover.h"
#include "Items/Item.h"
#include "Items/ItemFactory.h"
#include "Managers/CurrencyManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/VillageZoneController.h"
#include "Support/FirstStage.h"

namespace {

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

constexpr float Frame = 1.f / 60.f;
constexpr double RunSeconds = 600.0;
// Standing within this of where it stood counts as not having moved.
constexpr float StuckRadius = 0.3f;
constexpr double StuckSeconds = 60.0;

// One stop of the player's round: where to stand, and when it is done there (asked once it
// has arrived), at the latest after `maxSeconds` there.
struct Errand {
    std::string name;
    std::function<std::optional<Engine::Vector2>()> where;
    std::function<bool()> done;
    double maxSeconds;
};

// Tracks how long each live creature has stood within StuckRadius of one spot.
class StuckWatch {
public:
    void See(const void* who, Engine::Vector2 at, double now, const std::string& what) {
        seen.insert(who);
        auto [it, fresh] = spots.try_emplace(who, Spot{at, now});
        if (fresh) return;
        if (Engine::Vector2::Distance(at, it->second.at) > StuckRadius) {
            it->second = Spot{at, now};
            return;
        }
        if (now - it->second.since > StuckSeconds && reported.insert(who).second) {
            std::ostringstream line;
            line << what << " stood at (" << at.x << ", " << at.y << ") from " << it->second.since << " s to " << now
                 << " s";
            stuck.push_back(line.str());
        }
    }
    // Creatures not seen since the last call left (back to their pool): a new visit starts afresh.
    void Forget() {
        for (auto it = spots.begin(); it != spots.end();) it = seen.count(it->first) ? std::next(it) : spots.erase(it);
        for (auto it = reported.begin(); it != reported.end();)
            it = seen.count(*it) ? std::next(it) : reported.erase(it);
        seen.clear();
    }
    std::vector<std::string> stuck;

private:
    struct Spot {
        Engine::Vector2 at;
        double since;
    };
    std::map<const void*, Spot> spots;
    std::set<const void*> seen;
    std::set<const void*> reported;
};

class TenMinuteLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // The apple kitchen, stand and ground bought; the cashier and a delivery man hired.
        SaveRecord record;
        record.Gold = 200;
        record.CurrentPlayerLevel = 1;
        record.BuildingActiveStatuses = {{"KitchenA_A", EActiveStatus::Active}, {"StandA_A", EActiveStatus::Active}};
        record.HuntingZoneActiveStatuses = {{"HuntingZone_A", EActiveStatus::Active}};
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        std::ofstream(saves.path / "settings.json") << nlohmann::json{{"unlock_sale", 1}, {"unlock_deliver", 1}}.dump();
        VolatileDataManager::Instance().CurrentActiveMaterials.clear();
        VolatileDataManager::Instance().Counters = {};
        stage = std::make_unique<TestSupport::FirstStage>(7, saves.path);
        ASSERT_TRUE(stage->Ready()) << ::testing::PrintToString(stage->errors);
        scenes = stage->scenes;
        player = stage->player;
        village = scenes->FindObjectOfType<VillageZoneController>();
        hunting = scenes->FindObjectOfType<HuntingZoneController>();
        auto* buildings = scenes->FindObjectOfType<BuildingController>();
        ASSERT_TRUE(village && hunting && buildings);
        desk = dynamic_cast<ManagementDesk*>(buildings->Buildings().at("ManagementDesk").Get());
        ASSERT_NE(desk, nullptr);
        ASSERT_EQ(village->Delivery().DeliveryMen().size(), 1u);
        ASSERT_EQ(desk->PaymentModule()->CurrentSpawnedCashierCount(), 1);
    }
    void TearDown() override { stage.reset(); }

    int Carried(const std::string& key) const {
        const auto& book = player->PlayerInventoryModule()->Inventory();
        const auto it = book.find(key);
        return it == book.end() ? 0 : it->second;
    }
    int Bag() const { return player->PlayerInventoryModule()->CurrentInventorySize(); }
    int DeskCoins() const { return desk->Inventory()->GetItemCount("Money"); }
    std::optional<Engine::Vector2> Place(const std::string& name) const { return App::FindPlace(*scenes, name); }

    std::vector<Errand> Round() {
        std::vector<Errand> round;
        // Hunting: after the nearest monster of the apple ground, again and again, until the bag
        // is full.
        for (int chase = 0; chase < 14; ++chase)
            round.push_back({"hunt " + std::to_string(chase), [this] { return NearestApplePrey(); },
                             [this] { return Bag() >= player->PlayerStatsModule->MaxProductInventorySize(); }, 0.3});
        // Cooking: the fruit goes in, and cans come out while the player waits.
        round.push_back({"cook", [this] { return Place("KitchenA_A/playerTrade"); },
                         [this] { return Carried("Material_A") == 0 && Carried("ProductA_A") >= 4; }, 14.0});
        round.push_back({"stock", [this] { return Place("StandA_A/playerTrade"); },
                         [this] { return Carried("ProductA_A") == 0; }, 8.0});
        round.push_back({"collect", [this] { return Place("ManagementDesk/playerTrade"); },
                         [this] { return DeskCoins() == 0; }, 6.0});
        return round;
    }

    // Where the apple ground's monster nearest the player stands; the ground's middle when it
    // has none.
    std::optional<Engine::Vector2> NearestApplePrey() const {
        const auto zone = hunting->HuntingZones().find("HuntingZone_A");
        if (zone == hunting->HuntingZones().end() || !zone->second) return std::nullopt;
        const Engine::Vector2 here = player->Transform()->Position();
        std::optional<Engine::Vector2> best;
        for (const auto& monster : zone->second->CurrentSpawnedMonsters()) {
            const IMonster* m = monster.Get();
            if (!m) continue;
            const Engine::Vector2 at = m->Transform()->Position();
            if (!best || Engine::Vector2::Distance(here, at) < Engine::Vector2::Distance(here, *best)) best = at;
        }
        return best ? best : Place("HuntingZone_A/centre");
    }

    void Watch(double now) {
        for (const auto& guest : village->CurrentSpawnedGuests())
            if (IGuest* g = guest.Get()) guests.See(g, g->Transform()->Position(), now, "a guest");
        guests.Forget();
        for (const auto& [key, zone] : hunting->HuntingZones()) {
            if (!zone) continue;
            for (const auto& monster : zone->CurrentSpawnedMonsters())
                if (IMonster* m = monster.Get())
                    monsters.See(m, m->Transform()->Position(), now, "a monster of " + key);
        }
        monsters.Forget();
    }

    // The object itself, whichever of its faces the pointer shows.
    template <class T>
    static const void* Whole(const T* p) {
        return dynamic_cast<const void*>(p);
    }

    // Every object of type T in the scene (the pools never destroy one here): in its pool or
    // held by someone, never both, never neither, never twice in the pool.
    template <class Pooled, class Component>
    void ExpectAccounted(const char* what, const std::vector<Pooled*>& idle, const std::set<const void*>& held) {
        SCOPED_TRACE(what);
        std::set<const void*> made;
        for (Component* c : scenes->FindObjectsOfType<Component>(true)) made.insert(Whole(c));
        std::set<const void*> pooled;
        for (Pooled* p : idle) pooled.insert(Whole(p));
        EXPECT_EQ(pooled.size(), idle.size()) << "an object is in its pool twice";
        size_t both = 0, neither = 0;
        for (const void* p : made) {
            both += pooled.count(p) && held.count(p);
            neither += !pooled.count(p) && !held.count(p);
        }
        EXPECT_EQ(both, 0u) << "lent and idle at once";
        EXPECT_EQ(neither, 0u) << "lent and held by nobody";
        EXPECT_EQ(pooled.size() + held.size(), made.size()) << pooled.size() << " pooled, " << held.size() << " lent";
        for (const void* p : held) EXPECT_TRUE(made.count(p)) << "held but never made";
    }

    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
    Engine::SceneManager* scenes = nullptr;
    Player* player = nullptr;
    VillageZoneController* village = nullptr;
    HuntingZoneController* hunting = nullptr;
    ManagementDesk* desk = nullptr;
    StuckWatch guests, monsters;
};

TEST_F(TenMinuteLoop, NothingAppearsOrVanishesAndNobodyIsStuck) {
    App::Pilot pilot;
    const std::vector<Errand> round = Round();
    size_t next = 0;
    bool walking = false;
    double arrivedAt = -1.0, lastWatch = 0.0;
    std::vector<std::string> failedWalks;
    int rounds = 0;
    auto start = [&](const Errand& errand) {
        std::string error;
        const std::optional<Engine::Vector2> at = errand.where();
        walking = at && pilot.WalkTo(*player, *stage->joystick, *at, error);
        if (!walking) failedWalks.push_back(errand.name + ": " + (at ? error : "no such place"));
        arrivedAt = walking ? -1.0 : Engine::Time::Now();
    };
    start(round[next]);
    while (Engine::Time::Now() < RunSeconds) {
        const double now = Engine::Time::Now();
        if (walking && pilot.IsWalking()) {
            pilot.Steer();
        } else if (walking) {
            walking = false;
            if (pilot.State() == App::Pilot::EState::Failed)
                failedWalks.push_back(round[next].name + ": " + pilot.FailReason());
            arrivedAt = now;
        } else if (round[next].done() || now - arrivedAt >= round[next].maxSeconds) {
            next = (next + 1) % round.size();
            rounds += next == 0;
            start(round[next]);
        }
        stage->Frame(Frame);
        if (Engine::Time::Now() - lastWatch >= 0.5) {
            lastWatch = Engine::Time::Now();
            Watch(lastWatch);
        }
    }
    // The player steps back to the start, away from every pad, and what is in the air lands.
    pilot.Stop();
    std::string error;
    ASSERT_TRUE(pilot.WalkTo(*player, *stage->joystick, {4, 0}, error)) << error;
    const double settleUntil = Engine::Time::Now() + 10.0;
    while (Engine::Time::Now() < settleUntil) {
        if (pilot.IsWalking()) pilot.Steer();
        stage->Frame(Frame);
    }

    EXPECT_TRUE(failedWalks.empty()) << ::testing::PrintToString(failedWalks);
    EXPECT_GE(rounds, 8) << "the round came round often enough to mean something";
    const RunCounters& c = VolatileDataManager::Instance().Counters;
    const std::string counters = nlohmann::json{
        {"monstersKilled", c.monstersKilled},
        {"fruitDropped", c.fruitDropped},
        {"fruitPickedUp", c.fruitPickedUp},
        {"fruitExpired", c.fruitExpired},
        {"cansMade", c.cansMade},
        {"cansSold", c.cansSold},
        {"coinsPaidByGuests", c.coinsPaidByGuests},
        {"goldCollected", c.goldCollected},
        {"goldSpent", c.goldSpent}}.dump();
    SCOPED_TRACE(counters);
    // The loop really ran: hunting, cooking, selling and collecting all along.
    EXPECT_GT(c.monstersKilled, 40);
    EXPECT_GT(c.cansMade, 40);
    EXPECT_GT(c.cansSold, 20);
    EXPECT_GT(c.goldCollected, 200);

    // Fruit: every fruit dropped was picked up, aged out or still lies on the ground.
    int lying = 0;
    for (const HuntingZoneController::DropItem& drop : hunting->DroppedItems()) lying += drop.Item->Count();
    EXPECT_EQ(c.fruitDropped, c.fruitPickedUp + c.fruitExpired + lying);
    // Coins: what guests paid was collected, or still lies on the desk (nothing is in the air now).
    EXPECT_EQ(c.goldCollected, c.coinsPaidByGuests - DeskCoins());
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 200 + c.goldCollected - c.goldSpent);

    // Nobody stuck.
    EXPECT_TRUE(guests.stuck.empty()) << ::testing::PrintToString(guests.stuck);
    EXPECT_TRUE(monsters.stuck.empty()) << ::testing::PrintToString(monsters.stuck);

    // Pools: what was made is in its pool or held.
    ObjectPoolManager& pools = ObjectPoolManager::Instance();
    {
        std::set<const void*> held;
        for (const auto& g : village->CurrentSpawnedGuests()) held.insert(Whole(g.Get()));
        ExpectAccounted<Guest, Guest>("guests", pools.GetAllObjects<Guest>(GuestFactory::PoolKey), held);
    }
    {
        std::set<const void*> held;
        for (const auto& d : village->Delivery().DeliveryMen()) held.insert(Whole(d.Get()));
        ExpectAccounted<DeliveryMan, DeliveryMan>("delivery men",
                                                  pools.GetAllObjects<DeliveryMan>(DeliveryManFactory::PoolKey), held);
    }
    {
        std::set<const void*> held;
        std::vector<IMonster*> idle;
        for (const auto& [key, zone] : hunting->HuntingZones())
            if (zone)
                for (const auto& m : zone->CurrentSpawnedMonsters()) held.insert(Whole(m.Get()));
        for (EMaterialType m : {EMaterialType::A, EMaterialType::B, EMaterialType::C, EMaterialType::D})
            if (pools.HasPool(MonsterFactory::PoolKey(m)))
                for (IMonster* monster : pools.GetAllObjects<IMonster>(MonsterFactory::PoolKey(m)))
                    idle.push_back(monster);
        ExpectAccounted<IMonster, Monster>("monsters", idle, held);
    }
    {
        // Items are lent while they fly, lie on the ground or are carried in sight.
        std::set<const void*> held;
        for (Item* item : scenes->FindObjectsOfType<Item>(true))
            if (item->Mover() && item->Mover()->IsRunning()) held.insert(Whole(item));
        for (const HuntingZoneController::DropItem& drop : hunting->DroppedItems()) held.insert(Whole(drop.Item));
        for (Guest* guest : scenes->FindObjectsOfType<Guest>(true))
            if (const InventoryModule* bag = guest->InventoryModule())
                for (IItem* item : bag->SpawnedItemStack()) held.insert(Whole(item));
        for (const auto& d : village->Delivery().DeliveryMen())
            if (const auto* man = dynamic_cast<DeliveryMan*>(d.Get()))
                for (IItem* item : man->InventoryModule()->SpawnedItemStack()) held.insert(Whole(item));
        ExpectAccounted<IItem, Item>("items", pools.GetAllObjects<IItem>(ItemFactory::PoolKey), held);
    }
}

}  // namespace
