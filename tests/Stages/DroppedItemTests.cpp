// What killed monsters drop: the hunting-zone controller keeps each drop on the ground, hands
// the ones in pick-up range to the player's bag while it has room (the newest first) and takes
// away whatever has lain a minute.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Buildings/EconomyFixture.h"
#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Creatures/IPlayer.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataAssets/LevelTemplateSO.h"
#include "Managers/DataManager.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/ObjectTrackingTargetModule.h"

namespace {

using EconomyTest::Capacity;

// A player with the test's bag.
class Walker : public Engine::Component, public IPlayer {
public:
    // Not owned: the fixture's unique_ptr holds the bag, and SetUp points this at it.
    IItemReceiver* bag = nullptr;
    ECreatureType CreatureType() const override { return ECreatureType::Player; }
    Engine::Transform* Transform() const override { return Component::Transform(); }
    IItemReceiver* PlayerInventoryModule() const override { return bag; }
    float PaymentDelay() const override { return 0.f; }
};

class DroppedItemTest : public EconomyTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The counters live in a shared instance and would carry over from one test to the next,
        // while the tests below compare exact totals.
        VolatileDataManager::Instance().Counters = {};
        DataManager* data = DataManager::Instance();
        // The shared data manager is lent the fixture's own members here. TearDown sets both
        // pointers back to null, since those members go away with the fixture.
        data->PlayerDataSo = &playerData;
        data->levelTemplateSo = &levels;
        playerData.ItemPickupRange = 2.f;

        controller = scenes.CreateGameObject("HuntingZoneController")->AddComponent<HuntingZoneController>();
        Engine::GameObject* point = scenes.CreateGameObject("HuntingZoneSpawner_0");
        // The point and the template added below share index 0, which makes them a pair. Both must
        // be in place before RegisterReference builds the zone that is then looked up by its key.
        controller->_huntingZoneSpawnData.HuntingZoneSpawners.push_back(
            point->AddComponent<ObjectTrackingTargetModule>());
        levels.Levels.emplace_back();
        levels.Levels[0].HuntingZones.push_back(&zoneTemplate);
        controller->RegisterReference(nullptr, factory.get(), nullptr);
        zone = controller->HuntingZones().at("HuntingZone_A").Get();

        walker = scenes.CreateGameObject("Player")->AddComponent<Walker>();
        Engine::Transform* hands = walker->Transform();
        // The bag gets the address of capacity, not a number, so a test can enlarge it after SetUp
        // by changing capacity.size.
        bag = std::make_unique<PlayerInventoryModule>(hands, hands, &capacity, factory.get(), ECreatureType::Player,
                                                      nullptr);
        walker->bag = bag.get();
        // The village zone's order: hand over, then age.
        EveryFrame([this] {
            controller->SendDroppedItem();
            controller->ControlDroppedItem();
        });
    }
    void TearDown() override {
        DataManager::Instance()->PlayerDataSo = nullptr;
        DataManager::Instance()->levelTemplateSo = nullptr;
        Fixture::TearDown();
    }
    // A fruit lands at `where`.
    IItem* Drop(Engine::Vector3 where) {
        IItem* item = factory->GetItem("Material_A", 1, where, true);
        // Raises the zone's own event, so the drop reaches the controller the way a zone reports
        // it and not through a direct call.
        zone->OnDroppedItem.Invoke(item);
        return item;
    }
    // An item leaves the ground by being handed over or by expiring, and its object is switched
    // off in both cases. This alone doesn't tell which, so the tests also look at the bag or the
    // counters.
    static bool OnTheGround(IItem* item) { return item->Transform()->GameObject()->ActiveSelf(); }

    PlayerDataSO playerData;
    LevelTemplateSO levels;
    Engine::FunctionPrefab zoneTemplate{"HuntingZone_A", [](Engine::SceneManager& s, Engine::Transform* parent) {
                                            Engine::GameObject* go = s.CreateGameObject("HuntingZone_A", parent);
                                            go->AddComponent<HuntingZone>();
                                            return go;
                                        }};
    HuntingZoneController* controller = nullptr;
    HuntingZone* zone = nullptr;
    Walker* walker = nullptr;
    Capacity capacity{1};
    std::unique_ptr<PlayerInventoryModule> bag;
};

TEST_F(DroppedItemTest, WithRoomForOneTheNewerDropGoesFirstAndTheOlderWaitsForRoom) {
    controller->HandleOnRegisterPlayer(walker, true);
    // Both drops lie at distance 1, well inside the range of 2, so nearness cannot decide which
    // goes first.
    IItem* older = Drop({1, 0, 0});
    IItem* newer = Drop({0, 1, 0});
    ASSERT_EQ(controller->DroppedItems().size(), 2u);
    EXPECT_EQ(controller->DroppedItems()[0].ZoneKey, "HuntingZone_A");

    RunFor(1.0);
    EXPECT_EQ(EconomyTest::CountOf(*bag, "Material_A"), 1);
    ASSERT_EQ(controller->DroppedItems().size(), 1u);
    EXPECT_EQ(controller->DroppedItems()[0].Item, older) << "the newest drop is handed over first";
    EXPECT_FALSE(OnTheGround(newer));
    EXPECT_TRUE(OnTheGround(older));

    bag->Inventory().clear();  // the player made room
    RunFor(1.0);
    EXPECT_TRUE(controller->DroppedItems().empty());
    EXPECT_EQ(EconomyTest::CountOf(*bag, "Material_A"), 1);
    // One pick-up from before the bag was emptied and one from after: the counter follows
    // handovers, not what the bag holds now.
    EXPECT_EQ(VolatileDataManager::Instance().Counters.fruitPickedUp, 2);
}

TEST_F(DroppedItemTest, OnlyDropsWithinPickUpRangeAreHandedOver) {
    capacity.size = 10;
    controller->HandleOnRegisterPlayer(walker, true);
    // With a range of 2, a drop at exactly 2 is taken and one at 2.1 stays.
    Drop({2.f, 0, 0});  // at the edge of the range
    IItem* far = Drop({2.1f, 0, 0});
    RunFor(1.0);
    EXPECT_EQ(EconomyTest::CountOf(*bag, "Material_A"), 1);
    ASSERT_EQ(controller->DroppedItems().size(), 1u);
    EXPECT_EQ(controller->DroppedItems()[0].Item, far);

    // The far drop is now 1.1 away. It was not touched, so moving the player is enough to bring it
    // into range.
    walker->Transform()->SetPosition({1, 0, 0});
    RunFor(1.0);
    EXPECT_EQ(EconomyTest::CountOf(*bag, "Material_A"), 2);
}

TEST_F(DroppedItemTest, ADropNobodyTakesGoesInTheFrameItsAgeReachesAMinuteWithOrWithoutAPlayer) {
    for (bool withPlayer : {false, true}) {
        SCOPED_TRACE(withPlayer ? "a full player beside it" : "no player");
        controller->HandleOnRegisterPlayer(walker, withPlayer);
        // Capacity is 1, so this single fruit leaves no room. It also makes the final count 1 in
        // both rounds, which would become 2 if the drop were handed over.
        bag->Inventory() = {{"Material_A", 1}};  // full, in case there is a player
        IItem* item = Drop({0.5f, 0, 0});
        const float dt = 0.5f;  // exact steps: 120 of them make a minute
        // After 119 steps the drop is 59.5 seconds old and still lies there; the next step brings
        // it to 60. Half a second has an exact binary form, so no rounding shifts the frame.
        Frames(119, dt);
        EXPECT_TRUE(OnTheGround(item));
        EXPECT_EQ(controller->DroppedItems().size(), 1u);
        Frames(1, dt);
        EXPECT_FALSE(OnTheGround(item)) << "back to the factory";
        EXPECT_TRUE(controller->DroppedItems().empty());
        EXPECT_EQ(EconomyTest::CountOf(*bag, "Material_A"), 1) << "never handed over";
    }
    // One expiry from each round, added up because SetUp clears the counters before the loop and
    // not between its rounds.
    EXPECT_EQ(VolatileDataManager::Instance().Counters.fruitExpired, 2);
}

}  // namespace
