// The village zone's guests: one every 3 or 4 seconds, at most 10 at once, none while no stand
// is open (and the first soon after one opens), each routed to an open stand, the desk and a
// spawn point to leave by, placed on the walkable ground near its spawn point; and the ground
// itself, laid out from the stage's solid colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Buildings/ManagementDesk.h"
#include "Buildings/Stand.h"
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Creatures/IGuest.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/IBuildingController.h"
#include "Stages/ICreatureController.h"
#include "Stages/VillageZoneController.h"
#include "Stages/VillageZoneNavMesh.h"

namespace {

// A guest that never walks: it keeps the quantity, the route and the return callback it was given,
// so a test can read them back. It leaves only when the test calls GoHome.
class FakeGuest : public Engine::Component, public IGuest {
public:
    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    // Needed because the interface asks for a Transform too. The qualified call goes to the
    // component's version and keeps this override from calling itself.
    Engine::Transform* Transform() const override { return Component::Transform(); }
    void SetTargetPurchaseQuantity(int quantity) override { purchase = quantity; }
    void SetDestinations(const Route& destinations) override { route = destinations; }
    std::optional<std::pair<std::string, int>> GetItem() const override { return std::nullopt; }
    void CheckNextDestination() override {}
    void Unregister() override {}
    Engine::GameObject* WaitUi() const override { return nullptr; }
    Engine::WorldBar* FillImg() const override { return nullptr; }
    // Calls a copy of the callback, so the function stays alive for the whole call whatever
    // happens to the member meanwhile. The member is not cleared, so a guest can report more than
    // once, and two tests make use of that.
    void GoHome() {
        const auto home = onReturn;
        if (home) home(this);
    }

    // Starts at 0, so the 1 that the tests expect can only have come from
    // SetTargetPurchaseQuantity.
    int purchase = 0;
    Route route;
    std::function<void(IGuest*)> onReturn;
    double madeAt = 0.0;
};

// Only GetGuest does anything here. The other creatures are answered with null, as the tests in
// this file concern guests alone.
class FakeCreatures : public Engine::Component, public ICreatureController {
public:
    void RegisterReference(IPlayerFactory*, IMonsterFactory*, GuestFactory*, DeliveryManFactory*) override {}
    Engine::Transform* PlayerTransform() const override { return nullptr; }
    IPlayer* GetPlayer() const override { return nullptr; }
    IMonster* GetMonster(Engine::Vector2, EMaterialType, std::function<void(IMonster*)>) override { return nullptr; }
    IDeliveryMan* GetDeliveryMan(Engine::Vector3) override { return nullptr; }
    // Places the guest exactly where the village asked, so its position shows what the village
    // chose. The time stamp comes from the engine's clock and is what the gaps between guests are
    // computed from.
    IGuest* GetGuest(Engine::Vector3 startPosition, std::function<void(IGuest*)> onReturn) override {
        Engine::GameObject* go = GameObject()->SceneManager()->CreateGameObject("Guest");
        go->Transform()->SetPosition(startPosition);
        auto* guest = go->AddComponent<FakeGuest>();
        guest->onReturn = std::move(onReturn);
        guest->madeAt = Engine::Time::Now();
        made.push_back(guest);
        return guest;
    }
    // Every guest ever made, in order of arrival. Guests who went home stay listed, so its size is
    // the total so far, while CurrentSpawnedGuests on the village is the number present now.
    std::vector<FakeGuest*> made;
};

// The fixture writes straight into the buildings map, so what the village can choose from is
// exactly what SetUp put there.
class FakeBuildings : public Engine::Component, public IBuildingController {
public:
    void RegisterReference(IItemFactory*) override {}
    void Initialize() override {}
    const std::map<std::string, Engine::Ref<BuildingZone>>& Buildings() const override { return buildings; }
    const std::vector<Engine::Ref<BuildingZone>>& BuildingsInOrder() const override { return inOrder; }
    std::map<std::string, Engine::Ref<BuildingZone>> buildings;
    std::vector<Engine::Ref<BuildingZone>> inOrder;
};

// A stand never set up: open, unless a locked pad is put on it.
class TestStand : public Stand {
public:
    // Null takes the pad away, which leaves the stand open again. The leading :: makes sure the
    // type is meant, even where a member of the same name would hide it.
    void SetPad(::UnlockZoneModule* pad) { SetUnlockZoneModule(pad); }
};

class VillageZoneTest : public ::testing::Test {
protected:
    // Frames of a quarter second: the spawn clock adds them up without rounding.
    static constexpr float Step = 0.25f;

    void SetUp() override {
        // Allows frames of up to one second, so a step of a quarter second is not cut short and
        // the clock advances by the full amount.
        Engine::Time::SetMaximumDeltaTime(1.f);
        creatures = scenes.CreateGameObject("CreatureController")->AddComponent<FakeCreatures>();
        buildings = scenes.CreateGameObject("BuildingController")->AddComponent<FakeBuildings>();
        // The stands are also kept under their own type, because Close and Open need SetPad, which
        // the building map's type does not offer.
        for (const char* key : {"StandA_A", "StandB_B", "StandC_C"}) stands[key] = AddStand(key);
        Engine::GameObject* desk = scenes.CreateGameObject("ManagementDesk");
        buildings->buildings["ManagementDesk"] = desk->AddComponent<ManagementDesk>();
        // The scope stays open to the end of SetUp, so the surface's build setting, its ground and
        // the spawn points are all in place before it closes.
        Engine::SceneManager::ConstructionScope scope(scenes);
        village = scenes.CreateGameObject("VillageZone")->AddComponent<VillageZoneController>();
        auto* ground = village->GameObject()->AddComponent<Engine::NavMeshSurface>();
        ground->SetBuildOnAwake(false);
        // Centre and size: a 20 by 20 square around the origin, with its edges at -10 and 10.
        ground->Source().ground.push_back({{0, 0}, {20, 20}});
        // At y -9.5 these lie on the walkable part, which ends at -9.6 because walkers keep 0.4
        // from the edge at -10.
        spawners = {Spawner({-6, -9.5f}), Spawner({0, -9.5f}), Spawner({6, -9.5f})};
    }
    TestStand* AddStand(const std::string& key) {
        Engine::GameObject* go = scenes.CreateGameObject(key);
        auto* stand = go->AddComponent<TestStand>();
        buildings->buildings[key] = stand;
        return stand;
    }
    // Only creates the point. It has no effect until Start, or the test itself, puts it into the
    // village's spawn data.
    Engine::Transform* Spawner(Engine::Vector2 at) {
        Engine::GameObject* go = scenes.CreateGameObject("GuestSpawner", village->Transform());
        go->Transform()->SetPosition(at);
        return go->Transform();
    }
    // Locks the pad before handing it over, so the stand never has one in another state. The key
    // must be one of the three made in SetUp, since looking up any other would give a null stand.
    void Close(const std::string& key) {
        auto* pad = stands[key]->GameObject()->AddComponent<BuildingUnlockZoneModule>();
        pad->SetCurrentState(EActiveStatus::Lock);
        stands[key]->SetPad(pad);
    }
    // Detaches the pad instead of unlocking it, because a stand without a pad counts as open.
    void Open(const std::string& key) { stands[key]->SetPad(nullptr); }
    // Tests change the spawners or close stands before calling this. The spawn points go in first
    // so that they are present when the village gets its references and is initialised. The
    // accessor gives only a const view, hence the cast.
    void Start() {
        auto& data = const_cast<VillageSpawnData&>(village->VillageSpawnData());
        for (Engine::Transform* s : spawners) data.GuestSpawner.emplace_back(s);
        village->RegisterReference(creatures, buildings, nullptr, {});
        village->Initialize();
    }
    // The tiny margin keeps rounding from adding a frame. One second is four steps of 0.25; were
    // the clock to end a hair short of the target, a fifth step would run without it.
    void RunFor(double seconds) {
        const double until = Engine::Time::Now() + seconds - 1e-9;
        while (Engine::Time::Now() < until) loop.RunFrame(Step);
    }
    // Time between one guest and the next. The first gap counts from time 0, so the wait for the
    // first guest is checked like the others.
    std::vector<double> Gaps() const {
        std::vector<double> gaps;
        double last = 0.0;
        for (const FakeGuest* g : creatures->made) {
            gaps.push_back(g->madeAt - last);
            last = g->madeAt;
        }
        return gaps;
    }

    Engine::World world{11};
    // These two refer into the world, so they must stay declared after it.
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    FakeCreatures* creatures = nullptr;
    FakeBuildings* buildings = nullptr;
    std::map<std::string, TestStand*> stands;
    VillageZoneController* village = nullptr;
    std::vector<Engine::Transform*> spawners;
};

TEST_F(VillageZoneTest, AGuestComesEveryThreeOrFourSecondsEachBuyingOne) {
    Start();
    // Each goes home at once, so the cap never holds one back.
    for (int i = 0; i < 240; ++i) {
        RunFor(Step);
        // Goes over all guests ever made, so most have gone home already. Their repeated calls
        // change nothing.
        for (FakeGuest* g : creatures->made) g->GoHome();
    }
    // The loop covers 240 steps of 0.25, which is 60 seconds. Even if each gap were the longest, 4
    // seconds, that gives 60 / 4 = 15 guests.
    ASSERT_GE(creatures->made.size(), 15u);
    std::set<double> seen;
    for (double gap : Gaps()) {
        // Comparing exactly is fine here: the times are multiples of a quarter, which a double
        // holds without rounding.
        EXPECT_TRUE(gap == 3.0 || gap == 4.0) << gap;
        seen.insert(gap);
    }
    EXPECT_EQ(seen.size(), 2u) << "both intervals are drawn";
    for (const FakeGuest* g : creatures->made) EXPECT_EQ(g->purchase, 1);
    EXPECT_TRUE(village->CurrentSpawnedGuests().empty()) << "every one went home";
}

TEST_F(VillageZoneTest, TenGuestsAtMostAndTheClockStandsStillUntilOneLeaves) {
    Start();
    // Ten guests take at most 10 * 4 = 40 seconds. The remaining 20 would bring more if the cap
    // did not hold.
    RunFor(60);
    ASSERT_EQ(creatures->made.size(), 10u);
    const double tenth = creatures->made.back()->madeAt;
    EXPECT_EQ(village->GuestSpawnElapsedTime(), 0.f) << "full: no time gathers towards the next";
    EXPECT_EQ(village->GuestSpawnCheckTime(), 0.f);

    creatures->made[3]->GoHome();
    EXPECT_EQ(village->CurrentSpawnedGuests().size(), 9u);
    const double left = Engine::Time::Now();
    // Long enough for one guest even after the longest interval, and with that one the village is
    // full again, so the total must be exactly 11.
    RunFor(5);
    ASSERT_EQ(creatures->made.size(), 11u);
    const double wait = creatures->made.back()->madeAt - left;
    // One extra step is allowed for, so 3.25 and 4.25 pass as well as 3 and 4. Time already
    // gathered before the guest left would make the wait shorter than 3, which fails.
    EXPECT_TRUE(wait == 3.0 || wait == 4.0 || wait == 3.0 + Step || wait == 4.0 + Step) << wait;
    EXPECT_GT(left, tenth);
    creatures->made[3]->GoHome();
    EXPECT_EQ(village->CurrentSpawnedGuests().size(), 10u) << "a second word from a guest gone home changes nothing";
}

TEST_F(VillageZoneTest, NoGuestComesWhileNoStandIsOpenAndOneOpeningStartsThem) {
    for (const auto& [key, stand] : stands) Close(key);
    Start();
    float longest = 0.f;
    for (int i = 0; i < 120; ++i) {
        RunFor(Step);
        // The peak is followed over 30 seconds, several intervals long. If a failed attempt did
        // not reset the clock, this value would climb far past 4.
        longest = std::max(longest, village->GuestSpawnElapsedTime());
    }
    EXPECT_TRUE(creatures->made.empty());
    EXPECT_LE(longest, 4.f) << "each attempt passes as one that found nothing, and a new interval is drawn";
    EXPECT_TRUE(village->GetRandomDestinationForGuest().size() == 1u) << "the one-leg route is left unwalked";

    Open("StandB_B");
    // Covers the longest interval, so at least one attempt falls within it.
    RunFor(4);
    ASSERT_EQ(creatures->made.size(), 1u);
    // The other two stands are still closed, so this is the only place the route can start with.
    EXPECT_EQ(creatures->made[0]->route.at(0).first, "StandB_B");
}

TEST_F(VillageZoneTest, GuestsGoToAnOpenStandThenTheDeskThenOutByASpawnPoint) {
    Close("StandC_C");
    Start();
    // The underscore keeps this count apart from the fixture's own stands map, which it would
    // otherwise hide.
    std::map<std::string, int> stands_, exits;
    const int draws = 600;
    for (int i = 0; i < draws; ++i) {
        const IGuest::Route route = village->GetRandomDestinationForGuest();
        ASSERT_EQ(route.size(), 3u);
        // The key and the transform of a leg must belong to the same building; a guest given a
        // mismatched pair would walk to one stand and ask for another.
        ASSERT_EQ(buildings->buildings.at(route[0].first)->Transform(), route[0].second);
        ++stands_[route[0].first];
        EXPECT_EQ(route[1].first, "ManagementDesk");
        EXPECT_EQ(route[1].second, buildings->buildings.at("ManagementDesk")->Transform());
        EXPECT_EQ(route[2].first, "");
        const auto exit = std::find(spawners.begin(), spawners.end(), route[2].second);
        // Fatal, because the index counted below only means something if the transform really is
        // one of the spawn points.
        ASSERT_NE(exit, spawners.end());
        ++exits[std::to_string(exit - spawners.begin())];
    }
    EXPECT_EQ(stands_.count("StandC_C"), 0u) << "never the closed one";
    for (const char* key : {"StandA_A", "StandB_B"}) {
        // An even split of 600 draws is 300 for each open stand. The limits are 240 and 360, wide
        // enough for chance but too narrow for a stand that is clearly preferred.
        EXPECT_GT(stands_[key], draws * 0.4) << key;
        EXPECT_LT(stands_[key], draws * 0.6) << key;
    }
    EXPECT_EQ(exits.size(), 3u) << "any spawn point is an exit";
}

// Walkable ground ends at y -9.6. From y -13.6 it is 4 units away, so the guest is moved to (2,
// -9.6). From y -15.6 it is 6 units away, beyond the reach of 5, and no guest is made.
TEST_F(VillageZoneTest, AGuestStandsOnTheGroundNearestItsSpawnPointWithinFiveUnits) {
    struct Case {
        const char* name;
        Engine::Vector2 spawner;
        bool made;
        Engine::Vector2 at;
    };
    // The ground ends at y -10; walkers keep 0.4 inside that edge.
    const Case cases[] = {
        {"on the ground", {2, -5}, true, {2, -5}},
        {"4 units off it", {2, -13.6f}, true, {2, -9.6f}},
        {"6 units off it", {2, -15.6f}, false, {}},
    };
    // Start then hands over no spawn points at all, and each case below puts in its own as the
    // only one.
    spawners = {};
    Start();
    auto& data = const_cast<VillageSpawnData&>(village->VillageSpawnData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.GuestSpawner = {Spawner(c.spawner)};
        const size_t before = creatures->made.size();
        RunFor(4);
        ASSERT_EQ(creatures->made.size(), before + (c.made ? 1 : 0));
        if (c.made) {
            EXPECT_LT(Engine::Vector2::Distance(creatures->made.back()->Transform()->Position(), c.at), 0.15f);
        }
        // A failed attempt restarts the clock as a successful one does. Counted from zero, an
        // interval of 3 leaves 1 second of these 4, and an interval of 4 leaves none.
        EXPECT_LE(village->GuestSpawnElapsedTime(), 1.f) << "the attempt was made either way";
    }
}

TEST_F(VillageZoneTest, TheDelayedRoutineSendsAGuestEachPassAtItsSpawnPointWhileAMaterialIsOnSale) {
    // Beyond the ground's reach, so regular spawning finds no ground there; the routine does
    // not look.
    spawners = {Spawner({3, -16})};
    // From y -16 the walkable edge is 6.4 units away, so regular spawning makes nobody in this
    // test, and every guest counted below comes from the routine.
    Start();
    // The set is shared by the whole program and the fixture does not reset it, so the test
    // empties it before relying on nothing being on sale.
    VolatileDataManager::Instance().CurrentActiveMaterials.clear();
    // Two passes one second apart are over well within the 3 seconds that follow. The routine must
    // have ended before a material goes on sale, or one of its passes could add a guest to the
    // three expected later.
    village->StartCoroutine(village->SpawnGuestsWithDelay(2, 1.f));
    RunFor(3);
    EXPECT_TRUE(creatures->made.empty()) << "nothing is on sale yet";

    VolatileDataManager::Instance().CurrentActiveMaterials = {EMaterialType::A};
    const double start = Engine::Time::Now();
    village->StartCoroutine(village->SpawnGuestsWithDelay(3, 1.f));
    RunFor(5);
    ASSERT_EQ(creatures->made.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The first pass comes at once and the others a second apart, so the guests arrive at
        // about 0, 1 and 2 seconds, give or take one step.
        EXPECT_NEAR(creatures->made[i]->madeAt - start, static_cast<double>(i), Step);
        // An exact match: the routine leaves the guest on the spawn point itself, while regular
        // spawning would look for the nearest ground.
        EXPECT_EQ(Engine::Vector2(creatures->made[i]->Transform()->Position()), (Engine::Vector2{3, -16}));
        EXPECT_EQ(creatures->made[i]->route.size(), 3u);
        EXPECT_EQ(creatures->made[i]->purchase, 1);
    }
    EXPECT_EQ(village->CurrentSpawnedGuests().size(), 3u);
    // Leaves nothing on sale for tests that run later in the same program.
    VolatileDataManager::Instance().CurrentActiveMaterials.clear();
}

TEST(VillageZoneNavMeshTest, SolidCollidersOfTheStageHiddenOrNotAreTakenOutOfTheGround) {
    Engine::World world;
    // Has to come before the layer lookup below, as the settings file supplies the layers. Each
    // problem found in it is reported as a failure of its own.
    for (const auto& e :
         Engine::PhysicsSettings::ApplyFile(CANNERY_SOURCE_DIR "/content/physics.json", "content/physics.json"))
        ADD_FAILURE() << e;
    Engine::SceneManager& scenes = world.Scenes();
    const int solid = Engine::Layers::NameToLayer("Collision");
    // Makes one box for each rule of the bake. Switching the object off comes last, once its
    // collider is complete, so a hidden box differs from a shown one in nothing else.
    auto box = [&](const char* name, Engine::Vector2 at, Engine::Vector2 size, int layer, bool trigger = false,
                   bool active = true) {
        Engine::GameObject* go = scenes.CreateGameObject(name);
        go->SetLayer(layer);
        go->Transform()->SetPosition(at);
        auto* collider = go->AddComponent<Engine::BoxCollider2D>();
        collider->SetSize(size);
        collider->SetIsTrigger(trigger);
        go->SetActive(active);
    };
    // Reaches from y -4 to 4 on ground that runs from -6 to 6, so there is a gap of 2 units at
    // either end to walk through.
    box("Wall", {0, 0}, {1, 8}, solid);
    // Inactive, yet still expected to be cut out, so the bake has to look at hidden objects too.
    box("UnboughtKitchen", {-5, 3}, {2, 1.5f}, solid, false, false);
    // On the right layer, but a trigger, so it must stay walkable. The decoration after it is the
    // reverse: solid, but on another layer.
    box("Pad", {5, 3}, {2, 2}, solid, true);
    box("Decoration", {5, -3}, {2, 2}, 0);
    // Uses a circle, so that the bake is tried with a second collider shape as well.
    Engine::GameObject* tree = scenes.CreateGameObject("Tree");
    tree->SetLayer(solid);
    tree->Transform()->SetPosition({-5, -3});
    tree->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.8f);
    Engine::SceneManager::ConstructionScope scope(scenes);
    Engine::GameObject* village = scenes.CreateGameObject("VillageZone");
    // Moved off the origin to show that the ground is given relative to the surface: a centre of
    // -1 with the village at 1 puts it at x 0.
    village->Transform()->SetPosition({1, 0});
    auto* surface = village->AddComponent<Engine::NavMeshSurface>();
    surface->SetBuildOnAwake(false);
    surface->Source().ground.push_back({{-1, 0}, {20, 12}});  // x -10..10 once placed

    std::string error;
    ASSERT_TRUE(VillageZoneNavMesh::Bake(*surface, scenes, error)) << error;
    struct Point {
        const char* name;
        Engine::Vector2 at;
        bool walkable;
    };
    const Point points[] = {{"the wall", {0, 0}, false},           {"a building not yet bought", {-5, 3}, false},
                            {"a tree", {-5, -3}, false},           {"a trigger pad", {5, 3}, true},
                            {"a collider off the layer", {5, -3}, true}, {"the ground's west end", {-9, 0}, true}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        Engine::NavMeshHit hit;
        // The small search radius matters. With a larger one, a point inside an obstacle could be
        // answered with free ground beside it and would wrongly count as walkable.
        EXPECT_EQ(Engine::NavMesh::SamplePosition(p.at, hit, 0.05f, Engine::NavMesh::AllAreas), p.walkable);
    }
    Engine::NavMeshPath path;
    ASSERT_TRUE(Engine::NavMesh::CalculatePath({-3, 0}, {3, 0}, Engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.Status(), Engine::ENavMeshPathStatus::PathComplete);
    // Straight through would be 6 units. Round an end of the wall, each slanted leg from (3, 0) to
    // (0.5, 4) is about 4.7, and crossing the wall's width adds 1, so at least 10.4 in all. The
    // limit of 9 lies between the two.
    EXPECT_GT(path.Length(), 9.f) << "round the wall, not through it";
}

}  // namespace
