// A hunting zone's monsters through the creature controller and the monster factory: the zone
// fills up at start, refills after kills (one at once, then one every 1.5 s), drops one fruit
// per kill in the ring around it and shakes the camera, sets the first-kill flag, and borrows
// its monsters from a pool per material that gives the dead back.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Creatures/MonsterFactory.h"
#include "Creatures/MonsterFixture.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Items/Factory.h"
#include "Items/IItemFactory.h"
#include "Items/Item.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/DataAssets/ZoneDataSO.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"
#include "StageFixture.h"
#include "Engine/Render/Camera.h"
#include "Stages/CameraController.h"
#include "Stages/CreatureController.h"
#include "Stages/HuntingZone.h"

namespace {

using namespace Engine;
using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

// Lends real items (so drops fly and land) and counts what comes back.
class TestItemFactory : public IItemFactory, public Factory {
public:
    // The template is held by pointer and must outlive the factory. The movement speed sits in the
    // factory's own asset, which is registered with each item lent.
    explicit TestItemFactory(const Prefab* itemTemplate) : _template(itemTemplate) { asset.BaseMovementSpeed = 8.f; }
    const ::ItemDataSO* ItemDataSO() const override { return &asset; }
    void SetItemDataSO(const ::ItemDataSO*) override {}
    // Builds a new item for each call instead of reusing a returned one, and takes it through the
    // same steps as a pooled item: reference, creation, leaving the pool, then its type, count and
    // place.
    IItem* GetItem(const std::string& itemType, int count, Vector3 at, bool atRoot) override {
        auto* item = Instantiate(*_template)->GetComponent<Item>();
        item->RegisterReference(&asset);
        item->Create();
        item->GetFromPool();
        item->Initialize(itemType, count, "", at, atRoot);
        lent.push_back(item);
        return item;
    }
    void ReturnItem(IItem* item) override { item->ReturnToPool(); }

    ::ItemDataSO asset;
    // Holds each item handed out, in order. ReturnItem does not take anything off it, so its size
    // is the number of drops so far, whether or not they have landed.
    std::vector<IItem*> lent;

private:
    const Prefab* _template;
};

class HuntingZoneMonsterTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        ASSERT_TRUE(PhysicsSettings::Apply({{"layers",
                                             {"Default", "Collision", "Monster", "Unit", "TradeZone", "UpgradeZone",
                                              "HuntingZone", "SpawnZone", "PaymentZone"}},
                                            {"tags", {"Player", "Monster"}}},
                                           "test")
                        .empty());
        Time::SetMaximumDeltaTime(1.f);
        // The data manager is a singleton that outlives a test, so its counters are cleared here;
        // one test below expects an exact number of kills.
        VolatileDataManager::Instance().Counters = {};
        monsterData.SetName("MonsterData");
        monsterData.BaseMovementSpeed = 1.f;
        monsterData.BaseHealth = 25;
        // Material A alone has a template. A test that wants another material to appear has to add
        // one first, and the test of a missing template relies on C being absent.
        monsterData.monsters = {{EMaterialType::A, &monsterTemplate}};
        zoneData.ItemDropMinimumRange = 0.8f;
        zoneData.ItemDropMaximumRange = 1.6f;
        data->MonsterDataSO = &monsterData;
        data->HuntingZoneDataSo = &zoneData;
        creatures = scenes.CreateGameObject("CreatureController")->AddComponent<CreatureController>();
        // Wires the shared `monsters` factory as well, which is why tests can borrow from it
        // directly, while a factory they make themselves needs its own RegisterReference.
        creatures->RegisterReference(nullptr, &monsters, nullptr, nullptr);
    }

    // `area`: the size of the ground inside its fence (its trigger on the hunting-zone layer);
    // zero for a zone without one.
    HuntingZone* MakeZone(EMaterialType material, int count, Vector2 area = {}) {
        // Everything is centred on (10, 5): the 4 by 2 spawn box covers x 8 to 12 and y 4 to 6,
        // and the tests' expected bounds are worked out from that. The zone is wired but still
        // empty on return; the caller fills it with Initialize.
        GameObject* root = scenes.CreateGameObject("HuntingZone");
        root->Transform()->SetPosition({10, 5, 0});
        // A zone without this trigger has no ground to keep its fruit in, which lets the ring test
        // measure drop points that nothing holds back.
        if (area != Vector2::Zero()) {
            GameObject* ground = scenes.CreateGameObject("Area", root->Transform());
            ground->SetLayer(Layers::NameToLayer("HuntingZone"));
            auto* box = ground->AddComponent<BoxCollider2D>();
            box->SetSize(area);
            box->SetIsTrigger(true);
        }
        GameObject* spawn = scenes.CreateGameObject("monsterSpawnPoint", root->Transform());
        spawn->SetLayer(Layers::NameToLayer("SpawnZone"));
        auto* box = spawn->AddComponent<BoxCollider2D>();
        box->SetSize({4, 2});
        box->SetIsTrigger(true);
        auto* zone = root->AddComponent<HuntingZone>();
        zone->HuntingZoneDefaultSetting.monsterSpawnPoint = box;
        zone->huntingZoneCustomSetting._materialType = material;
        zone->huntingZoneCustomSetting._monsterSpawnCount = count;
        // The callback adds to `dropped` when an item has landed, whereas `items.lent` grows at
        // the kill itself; comparing the two tells a fruit in flight from one on the ground.
        zone->RegisterReference(creatures, &items, [this](IItem* item) { dropped.push_back(item); });
        return zone;
    }
    // A frame as the village zone drives it: the refill, then everything else.
    void Frame(HuntingZone* zone, float dt = 0.02f) {
        // The refill comes before the loop's frame, so a kill made between frames is already
        // answered by the next call, before anything else moves.
        zone->SpawnMonsters();
        loop.RunFrame(dt);
    }
    void RunFor(HuntingZone* zone, double seconds) {
        const double until = Time::Now() + seconds;
        while (Time::Now() + 1e-6 < until) Frame(zone);
    }
    // Gives null when the reference is empty or holds some other kind of monster, so tests that
    // are not sure of it check before use.
    static Monster* MonsterOf(const Ref<IMonster>& m) { return dynamic_cast<Monster*>(m.Get()); }
    // Hits until TakeDamage reports false, and needs a non-null monster. The death is handled
    // within these calls: the zone's list is shorter, the fruit lent and the monster back in its
    // pool by the time this returns, with no frame run.
    static void Kill(Monster* m) {
        while (m->TakeDamage(1000)) {
        }
    }
    size_t Alive(const HuntingZone* zone) const { return zone->CurrentSpawnedMonsters().size(); }

    FunctionPrefab monsterTemplate{
        "Monster_A", [](SceneManager& s, Transform* parent) { return CreatureTest::BuildMonsterObject(s, parent); }};
    FunctionPrefab itemTemplate{"Item", [](SceneManager& s, Transform* parent) {
                                    GameObject* root = s.CreateGameObject("Item", parent);
                                    root->AddComponent<Item>();
                                    return root;
                                }};
    MonsterDataSO monsterData;
    HuntingZoneDataSO zoneData;
    MonsterFactory monsters;
    // `itemTemplate` is declared above, so it is destroyed after the factory that points at it.
    TestItemFactory items{&itemTemplate};
    CreatureController* creatures = nullptr;
    std::vector<IItem*> dropped;
};

TEST_F(HuntingZoneMonsterTest, AZoneStartsFullOfLiveMonstersInsideItsSpawnBox) {
    HuntingZone* zone = MakeZone(EMaterialType::A, 5);
    zone->Initialize();
    // All five are there before a single frame has run: the first filling does not go through the
    // timed refill.
    ASSERT_EQ(Alive(zone), 5u);
    for (const auto& m : zone->CurrentSpawnedMonsters()) {
        Monster* monster = MonsterOf(m);
        ASSERT_NE(monster, nullptr);
        EXPECT_TRUE(monster->GameObject()->ActiveInHierarchy());
        EXPECT_EQ(monster->MaterialType(), EMaterialType::A);
        const Vector3 p = monster->Transform()->Position();
        EXPECT_GE(p.x, 8.f);
        EXPECT_LE(p.x, 12.f);
        EXPECT_GE(p.y, 4.f);
        EXPECT_LE(p.y, 6.f);
    }
    EXPECT_FALSE(zone->IsSpawningMonsters());
}

TEST_F(HuntingZoneMonsterTest, NoMonsterIsPlacedAcrossAnotherSoEveryOneCanWalkOff) {
    // Monsters block each other, so one placed across another could never take a step. Five
    // boxes of 0.6 x 0.5 in a spawn box of 4 x 2 would often overlap if points were drawn
    // blindly; each zone here fills up at once.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Zones of earlier rounds are left standing on the same spot, so the rounds together have
        // up to a hundred monsters out, and only monsters of one zone are compared with each
        // other.
        HuntingZone* zone = MakeZone(EMaterialType::A, 5);
        zone->Initialize();
        const auto& live = zone->CurrentSpawnedMonsters();
        ASSERT_EQ(live.size(), 5u);
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                const Vector3 a = live[i]->Transform()->Position(), b = live[j]->Transform()->Position();
                // Two boxes overlap only when they are close on both axes, so being clear on one
                // is enough: 0.7 apart in x and 0.1 in y is a good placement.
                EXPECT_FALSE(std::fabs(a.x - b.x) < 0.6f && std::fabs(a.y - b.y) < 0.5f)
                    << "monsters " << i << " and " << j << " at (" << a.x << ", " << a.y << ") and (" << b.x << ", "
                    << b.y << ")";
            }
    }
}

TEST_F(HuntingZoneMonsterTest, AfterAKillOneComesBackAtOnceAndAfterAllTwoThenOneEveryOneAndAHalfSeconds) {
    HuntingZone* zone = MakeZone(EMaterialType::A, 5);
    zone->Initialize();
    Kill(MonsterOf(zone->CurrentSpawnedMonsters().front()));
    EXPECT_EQ(Alive(zone), 4u);
    Frame(zone);
    EXPECT_EQ(Alive(zone), 5u) << "the refill's first step";
    // Two seconds outlast the 1.5 s refill interval, so a refill that did not stop at the full
    // count would show a sixth monster here.
    RunFor(zone, 2.0);
    EXPECT_EQ(Alive(zone), 5u);

    // A copy, because each kill takes a monster out of the zone's own list, which must not change
    // while it is being walked.
    const auto all = zone->CurrentSpawnedMonsters();
    for (const auto& m : all) Kill(MonsterOf(m));
    EXPECT_EQ(Alive(zone), 0u);
    Frame(zone);
    EXPECT_EQ(Alive(zone), 2u) << "one for the empty zone, one from the refill";
    struct Step {
        double after;
        size_t alive;
    };
    // Waits on either side of each refill, summed from the frame that gave two: 1.4 s still two,
    // 1.52 s three, 2.92 s still three, 3.04 s four and 4.54 s five. The last 3 s show that it
    // stops there.
    const Step steps[] = {{1.4, 2}, {0.12, 3}, {1.4, 3}, {0.12, 4}, {1.5, 5}, {3.0, 5}};
    for (const auto& s : steps) {
        RunFor(zone, s.after);
        EXPECT_EQ(Alive(zone), s.alive) << "at " << Time::Now();
    }
    // Every monster came from the pool of ten the first lend made: killed ones went back.
    EXPECT_EQ(scenes.FindObjectsOfType<Monster>(true).size(), 10u);
    // One kill at first and then all five. The counter starts from zero in SetUp.
    EXPECT_EQ(VolatileDataManager::Instance().Counters.monstersKilled, 6);
}

TEST_F(HuntingZoneMonsterTest, EveryKillShakesTheCameraDropsOneFruitThatLandsInTheRingAndTheFirstSetsTheFlag) {
    GameObject* cameraObject = scenes.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    auto* camera = cameraObject->AddComponent<CameraController>();
    camera->RegisterReference(scenes.CreateGameObject("Player")->Transform());
    HuntingZone* zone = MakeZone(EMaterialType::A, 5);
    zone->Initialize();
    // The flag has to be unset beforehand, or the check after the first kill would prove nothing.
    ASSERT_FALSE(game->SaveRecord().first_monster_kill);
    std::vector<Vector3> kills;
    for (int round = 0; round < 8; ++round) {
        Monster* monster = MonsterOf(zone->CurrentSpawnedMonsters().front());
        // The place is noted before the kill, since the dead monster goes back to its pool and may
        // be lent out again somewhere else.
        kills.push_back(monster->Transform()->Position());
        // From the second round on this also shows that the shake of the kill before has died down
        // during the wait.
        EXPECT_FALSE(camera->IsShaking());
        Kill(monster);
        EXPECT_TRUE(camera->IsShaking()) << "the kill shakes the camera";
        EXPECT_TRUE(game->SaveRecord().first_monster_kill);
        ASSERT_EQ(items.lent.size(), static_cast<size_t>(round + 1)) << "one item per kill";
        RunFor(zone, 1.6);  // landed, and the zone full again
        ASSERT_EQ(dropped.size(), static_cast<size_t>(round + 1)) << "each raised once it has landed";
    }
    // Each round waits for its own fruit to land before the next kill, so `dropped[i]` belongs to
    // `kills[i]`.
    for (size_t i = 0; i < dropped.size(); ++i) {
        EXPECT_EQ(dropped[i]->Type(), "Material_A");
        EXPECT_EQ(dropped[i]->Count(), 1);
        const Vector3 p = dropped[i]->Transform()->Position();
        const float r = Vector3::Distance(p, kills[i]);
        EXPECT_GE(r, 0.8f - 1e-3f);
        EXPECT_LE(r, 1.6f + 1e-3f);
    }
}

TEST_F(HuntingZoneMonsterTest, DropPointsCoverTheWholeRingAndNothingElse) {
    // A count of zero and no Initialize: the drop point needs neither monsters nor a filled zone,
    // only the zone's references.
    HuntingZone* zone = MakeZone(EMaterialType::A, 0);
    const Vector3 kill{3, -2, 0};
    int quadrants[4] = {};
    // Both start outside the ring on the wrong side, so the first point drawn replaces them.
    float nearest = 10.f, farthest = 0.f;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 p = zone->GetRandomItemDropPoint(kill);
        const Vector3 d = p - kill;
        const float r = d.Magnitude();
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        // The x sign picks 0 or 1 and the y sign adds 0 or 2, so an offset of (1, -1) counts in
        // quadrant 2.
        ++quadrants[(d.x >= 0 ? 0 : 1) + (d.y >= 0 ? 0 : 2)];
        EXPECT_EQ(p.z, kill.z);
    }
    EXPECT_GE(nearest, 0.8f - 1e-4f);
    EXPECT_LE(farthest, 1.6f + 1e-4f);
    // The two checks above keep points inside the ring; these two make sure that its edges are
    // reached, to within 0.05, so a ring drawn too narrow fails as well.
    EXPECT_LT(nearest, 0.85f);
    EXPECT_GT(farthest, 1.55f);
    // An even spread of 2000 points gives about 500 to a quadrant; 400 leaves room for chance.
    for (int q : quadrants) EXPECT_GT(q, 400) << "in any direction";
}

// A kill beside the fence, in a corner or (a stray) beyond it throws its fruit no farther than
// the ground's edge, less the inset; one in the middle keeps the whole ring.
TEST_F(HuntingZoneMonsterTest, AFruitLandsInsideItsGroundWhereverTheKillWas) {
    HuntingZone* zone = MakeZone(EMaterialType::A, 0, {6, 4});  // x 7..13, y 3..7
    const float inset = HuntingZone::DropInset;
    // The inset is read from the zone's own constant, so these bounds follow it when it changes.
    const float x0 = 7 + inset, x1 = 13 - inset, y0 = 3 + inset, y1 = 7 - inset;
    struct Case {
        const char* where;
        Vector3 kill;
        bool wholeRing;
    };
    // The middle lies 2 from the nearer rails, so a ring of 1.6 fits whole as long as the inset is
    // no more than 0.4. From (14.5, 2) the ground's nearest corner, (13, 3), is about 1.8 away,
    // beyond the ring's reach, so there the fruit can only be inside by giving up its distance
    // from the kill.
    const Case cases[] = {
        {"in the middle", {10, 5, 0}, true},
        {"against the east rail", {12.9f, 5, 0}, false},
        {"against the west rail", {7.1f, 5, 0}, false},
        {"against the south rail", {10, 3.1f, 0}, false},
        {"against the north rail", {10, 6.9f, 0}, false},
        {"in the north-east corner", {12.8f, 6.8f, 0}, false},
        {"past the fence", {14.5f, 2, 0}, false},
        {"far off in the village", {-20, -30, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        for (int i = 0; i < 300; ++i) {
            const Vector3 p = zone->GetRandomItemDropPoint(c.kill);
            ASSERT_TRUE(p.x >= x0 - 1e-4f && p.x <= x1 + 1e-4f && p.y >= y0 - 1e-4f && p.y <= y1 + 1e-4f)
                << "a fruit at (" << p.x << ", " << p.y << ")";
            // Elsewhere the distance is left unchecked, because a point held inside the ground may
            // end up nearer to the kill than the ring's inner edge, or farther than its outer one.
            if (c.wholeRing) {
                const float r = Vector3::Distance(p, c.kill);
                ASSERT_TRUE(r >= 0.8f - 1e-3f && r <= 1.6f + 1e-3f) << r;
            }
        }
    }
    // Through a real kill at the rail: the fruit flies there and lands inside.
    zone->huntingZoneCustomSetting._monsterSpawnCount = 1;
    // The zone was made with a count of zero, so the count has to be raised before this call for
    // it to place a monster.
    zone->Initialize();
    Monster* monster = MonsterOf(zone->CurrentSpawnedMonsters().front());
    // This is 0.05 from both the east and the north rail. The kill follows without a frame in
    // between, so nothing can move the monster off the spot first.
    monster->Transform()->SetPosition({12.95f, 6.95f, 0});
    Kill(monster);
    RunFor(zone, 1.0);
    ASSERT_EQ(dropped.size(), 1u);
    const Vector3 p = dropped.front()->Transform()->Position();
    EXPECT_TRUE(p.x >= x0 - 1e-3f && p.x <= x1 + 1e-3f && p.y >= y0 - 1e-3f && p.y <= y1 + 1e-3f)
        << "landed at (" << p.x << ", " << p.y << ")";
}

TEST_F(HuntingZoneMonsterTest, AMaterialWithoutATemplateGetsNoMonsterAndSaysSoOnce) {
    // The capture is in place before the zone is filled, so a message from the very first attempt
    // is counted too.
    LogCapture log;
    HuntingZone* zone = MakeZone(EMaterialType::C, 5);
    zone->Initialize();
    EXPECT_EQ(Alive(zone), 0u);
    // Four seconds are 200 calls of the refill and more than two of its intervals, so a message
    // repeated on each attempt would push the count past one.
    RunFor(zone, 4.0);
    EXPECT_EQ(Alive(zone), 0u);
    EXPECT_EQ(log.Count("The monster data has no monster template for material C; no monster of it appears"), 1u);
}

TEST_F(HuntingZoneMonsterTest, TheFactoryLendsFromAPoolPerMaterialAndTheDeadGoBackBeforeTheZoneHears) {
    FunctionPrefab templateB{
        "Monster_B", [](SceneManager& s, Transform* parent) { return CreatureTest::BuildMonsterObject(s, parent); }};
    // Added before the first request for B, since a material without a template gets no monster.
    // The data holds only a pointer to this local template.
    monsterData.monsters.push_back({EMaterialType::B, &templateB});
    std::vector<std::string> heard;
    // The zone's side of a lend: this action runs during the kill, and it records whether the
    // monster can already be found among the idle ones of its pool.
    IMonster* a = monsters.GetMonster({1, 2}, EMaterialType::A, [&](IMonster* m) {
        // By now the monster is idle in its own pool.
        const auto idle =
            ObjectPoolManager::Instance().GetAllObjects<IMonster>(MonsterFactory::PoolKey(m->MaterialType()));
        heard.push_back(std::find(idle.begin(), idle.end(), m) != idle.end() ? "pooled" : "not pooled");
    });
    IMonster* b = monsters.GetMonster({3, 4}, EMaterialType::B, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MonsterFactory::PoolKey(EMaterialType::A), "monsterA");
    EXPECT_EQ(MonsterFactory::PoolKey(EMaterialType::B), "monsterB");
    EXPECT_EQ(a->Transform()->Position(), Vector3(1, 2, 0));
    EXPECT_EQ(b->MaterialType(), EMaterialType::B);
    // The first lend makes ten monsters and one of them is out, which leaves nine idle.
    EXPECT_EQ(ObjectPoolManager::Instance().GetAllObjects<IMonster>("monsterA").size(), 9u);
    // The bare key has no pool of its own; monsters are kept only under keys that carry their
    // material.
    EXPECT_FALSE(ObjectPoolManager::Instance().HasPool(MonsterFactory::MonsterPoolKey));

    Kill(dynamic_cast<Monster*>(a));
    // Exactly one entry also shows that a single death is reported once.
    EXPECT_EQ(heard, std::vector<std::string>{"pooled"});
    EXPECT_EQ(ObjectPoolManager::Instance().GetAllObjects<IMonster>("monsterA").size(), 10u);
    // Killed without a return action: it only goes back.
    Kill(dynamic_cast<Monster*>(b));
    EXPECT_EQ(ObjectPoolManager::Instance().GetAllObjects<IMonster>("monsterB").size(), 10u);
}

TEST_F(HuntingZoneMonsterTest, AStageAfterAnotherFillsItsOwnPools) {
    {
        // Both factories use the one pool manager and the same key, "monsterA", so the second
        // factory comes upon whatever the first one left under it.
        MonsterFactory earlier;
        earlier.RegisterReference(&monsterData);
        ASSERT_NE(earlier.GetMonster({0, 0}, EMaterialType::A, nullptr), nullptr);
        // Its stage goes, and every monster with it.
        for (Monster* m : scenes.FindObjectsOfType<Monster>(true)) scenes.DestroyImmediate(m->GameObject());
    }
    MonsterFactory next;
    next.RegisterReference(&monsterData);
    IMonster* monster = next.GetMonster({0, 0}, EMaterialType::A, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(monster->Transform()->GameObject()->ActiveInHierarchy());
    // Nine idle again means a full set of ten was made anew with one lent; destroyed monsters
    // still listed in the pool would change the count.
    EXPECT_EQ(ObjectPoolManager::Instance().GetAllObjects<IMonster>("monsterA").size(), 9u);
}

}  // namespace
