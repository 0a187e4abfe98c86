// The dispatch pass on its own: kitchens, stands and delivery men that only say what they are,
// so each test shows which orders one pass hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Buildings/BuildingZone.h"
#include "Buildings/IKitchen.h"
#include "Buildings/IStand.h"
#include "Buildings/Unlock/IUnlockZoneProperty.h"
#include "Creatures/IDeliveryMan.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Stages/DeliveryDispatch.h"
#include "Stages/IBuildingController.h"

namespace {

// A building with a key and a spot where NPCs use it.
class FakeBuilding : public BuildingZone {
public:
    // Call this before FakeBuildings::Add, which files the building under its key. The spot is a
    // child object of its own, so a test can tell an order aimed at the spot from one aimed at the
    // building.
    void Setup(const std::string& key) {
        SetBuildingKey(key);
        npcSpot = GameObject()->SceneManager()->CreateGameObject(key + "/npc", Transform())->Transform();
    }
    Engine::Animator* Animator() const override { return nullptr; }
    Engine::Transform* TradeZoneNpcTransform() const override { return npcSpot.Get(); }
    void Initialize() override {}
    Engine::Ref<Engine::Transform> npcSpot;
};

// One object answers both as kitchen and as its own unlock property, so a test sets stock, cooking
// and lock state independently. It starts open, with no cans and nothing cooking.
class FakeKitchen : public FakeBuilding, public IKitchen, public IUnlockZoneProperty {
public:
    void RegisterReference(IItemFactory*) override {}
    bool IsAnyItemOnInventory() const override { return cans > 0; }
    bool IsAnyProductComing() const override { return cooking; }
    EUnlockZoneType UnlockZoneType() const override { return EUnlockZoneType::Building; }
    EActiveStatus ActiveStatus() const override { return status; }
    int RequiredGoldForUnlock() const override { return 0; }
    int CurrentGoldForUnlock() const override { return 0; }
    void SetCurrentGoldForUnlock(int) override {}
    int cans = 0;
    bool cooking = false;  // a can on its way to the counter
    EActiveStatus status = EActiveStatus::Active;
};

class FakeStand : public FakeBuilding, public IStand {
public:
    void RegisterReference(IItemFactory*) override {}
};

// Keeps the same buildings twice: a map sorted by key and a list in the order they were added. The
// two can disagree, which is how a test tells build order from key order.
class FakeBuildings : public Engine::Component, public IBuildingController {
public:
    void RegisterReference(IItemFactory*) override {}
    void Initialize() override {}
    const std::map<std::string, Engine::Ref<BuildingZone>>& Buildings() const override { return byKey; }
    const std::vector<Engine::Ref<BuildingZone>>& BuildingsInOrder() const override { return inOrder; }
    void Add(BuildingZone* building) {
        // A map's emplace keeps the first building under a repeated key, while the list below
        // would take both, so each test uses a key once between resets.
        byKey.emplace(building->BuildingKey(), building);
        inOrder.emplace_back(building);
    }
    std::map<std::string, Engine::Ref<BuildingZone>> byKey;
    std::vector<Engine::Ref<BuildingZone>> inOrder;
};

// A delivery man as the dispatcher sees it: its state, its order, how full its bag is.
class FakeDeliveryMan : public Engine::Component, public IDeliveryMan {
public:
    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    Engine::Transform* Transform() const override { return Component::Transform(); }
    ::CommandState CommandState() const override { return state; }
    // State and order are only stored, and independently: changing the state leaves the last order
    // in place, and nobody moves or loads unless the test changes the fields itself.
    void SetCommandState(::CommandState value) override { state = value; }
    void SetDestinations(const DeliveryDestination& destination) override { order = destination; }
    const std::optional<DeliveryDestination>& GetDestination() const override { return order; }
    bool IsInventoryFull() const override { return carried >= capacity; }
    bool HaveAnyItem() const override { return carried > 0; }
    bool IsReceivingItem() const override { return receiving; }
    // An empty bag never counts as having waited, even with the flag set, because the wait is for
    // a further can.
    bool HasLoadingWaitPassed() const override { return carried > 0 && waited; }

    ::CommandState state = ::CommandState::NoOrder;
    std::optional<DeliveryDestination> order;
    int carried = 0;
    int capacity = 6;
    bool receiving = false;  // a can flying to him
    bool waited = false;     // no can has come for his loading wait
};

// Tests build a stage from Kitchen, Stand and Man, run Pass, then read each man's state and order.
// The order of those calls matters, as it becomes the build order of the buildings and the order
// in which the men joined.
class DeliveryDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildings = scenes.CreateGameObject("Buildings")->AddComponent<FakeBuildings>();
        waitingPoint = scenes.CreateGameObject("DefaultDeliveryPoint")->Transform();
        dispatch.SetDefaultDeliveryTransform(waitingPoint);
    }
    // An empty stage and a dispatcher that has seen nobody.
    void Reset() {
        // Only the lists are emptied. Objects from the case before stay in the scene, but neither
        // the lists nor the fresh dispatcher refer to them.
        buildings->byKey.clear();
        buildings->inOrder.clear();
        dispatch = DeliveryDispatch();
        // The new dispatcher has no waiting point until it is given one, so it is set again here
        // as in SetUp.
        dispatch.SetDefaultDeliveryTransform(waitingPoint);
    }
    // The key, stock and status are all set before the first Pass can read them. Calls made one
    // after another give the build order.
    FakeKitchen* Kitchen(const std::string& key, int cans, EActiveStatus status = EActiveStatus::Active) {
        auto* kitchen = scenes.CreateGameObject(key)->AddComponent<FakeKitchen>();
        kitchen->Setup(key);
        kitchen->cans = cans;
        kitchen->status = status;
        buildings->Add(kitchen);
        return kitchen;
    }
    FakeStand* Stand(const std::string& key) {
        auto* stand = scenes.CreateGameObject(key)->AddComponent<FakeStand>();
        stand->Setup(key);
        buildings->Add(stand);
        return stand;
    }
    FakeDeliveryMan* Man(CommandState state = CommandState::NoOrder) {
        auto* man = scenes.CreateGameObject("DeliveryMan")->AddComponent<FakeDeliveryMan>();
        man->state = state;
        dispatch.AddDeliveryMan(man);
        return man;
    }
    void Pass() { dispatch.SetDeliveryManDestination(buildings); }
    // A man who never got an order reads as "(none)", so a failed comparison prints something
    // clear instead of reading an empty optional.
    static std::string KeyOf(const FakeDeliveryMan* man) { return man->order ? man->order->Key : "(none)"; }
    static Engine::Transform* TargetOf(const FakeDeliveryMan* man) {
        return man->order ? man->order->Target.Get() : nullptr;
    }

    Engine::World world;
    // A reference into world, so world has to be declared above it. Members are destroyed in
    // reverse, so the dispatcher goes before the world that owns the objects it was given.
    Engine::SceneManager& scenes = world.Scenes();
    FakeBuildings* buildings = nullptr;
    Engine::Transform* waitingPoint = nullptr;
    DeliveryDispatch dispatch;
};

TEST_F(DeliveryDispatchTest, WithNoKitchenToServeFreeMenAreParkedAtTheWaitingPointEveryPass) {
    struct Case {
        const char* name;
        int cans;
        EActiveStatus status;
    };
    // Each kitchen fails for one reason: the first is open but has no cans, the other two have
    // cans but are not Active. Serving needs both.
    const Case cases[] = {
        {"an open kitchen without cans", 0, EActiveStatus::Active},
        {"a locked kitchen full of cans", 20, EActiveStatus::Lock},
        {"a kitchen on standby with cans", 5, EActiveStatus::Standby},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Kitchen("KitchenB_C", c.cans, c.status);
        Stand("StandB_C");
        FakeDeliveryMan* free = Man(CommandState::NoOrder);
        FakeDeliveryMan* busy = Man(CommandState::Deliver);
        // Two cans keep him delivering. With an empty bag the pass would free him, and he would no
        // longer stand for a busy man.
        busy->carried = 2;
        // Repeated because parking puts the man on Standby, and a man on Standby is still free:
        // each later pass has to consider him again and park him at the same point.
        for (int pass = 0; pass < 3; ++pass) {
            Pass();
            EXPECT_TRUE(dispatch.TargetQueue().empty());
            EXPECT_EQ(free->state, CommandState::Standby);
            // The waiting point goes under the first kitchen's key, whatever kitchens exist.
            EXPECT_EQ(KeyOf(free), "KitchenA_A");
            EXPECT_EQ(TargetOf(free), waitingPoint);
            EXPECT_EQ(busy->state, CommandState::Deliver);
            EXPECT_FALSE(busy->order) << "a busy man keeps its order";
        }
    }
}

TEST_F(DeliveryDispatchTest, KitchensGoOutInTheOrderTheyWereBuiltToFreeMenInTheOrderTheyCame) {
    // Built C before A, so the order of the keys would give the other answer.
    FakeKitchen* first = Kitchen("KitchenC_C", 3);
    // Open but without cans, so it is no target: three kitchens give a queue of two.
    Kitchen("KitchenB_B", 0);
    FakeKitchen* second = Kitchen("KitchenA_A", 1);
    Stand("StandA_A");
    FakeDeliveryMan* busy = Man(CommandState::MoveTo);
    FakeDeliveryMan* a = Man(CommandState::NoOrder);
    FakeDeliveryMan* b = Man(CommandState::Standby);
    FakeDeliveryMan* c = Man(CommandState::NoOrder);

    Pass();
    // The queue still holds both targets after they were handed out, so its size tells how many
    // the pass found, not how many are left.
    ASSERT_EQ(dispatch.TargetQueue().size(), 2u);
    EXPECT_FALSE(busy->order);
    EXPECT_EQ(busy->state, CommandState::MoveTo);
    EXPECT_EQ(KeyOf(a), "KitchenC_C");
    EXPECT_EQ(TargetOf(a), first->npcSpot.Get());
    EXPECT_EQ(a->state, CommandState::MoveTo);
    EXPECT_EQ(KeyOf(b), "KitchenA_A");
    EXPECT_EQ(TargetOf(b), second->npcSpot.Get());
    EXPECT_EQ(b->state, CommandState::MoveTo);
    EXPECT_FALSE(c->order) << "the targets ran out before the third free man";
    EXPECT_EQ(c->state, CommandState::NoOrder);

    // Targets are counted afresh each pass, whoever is already on the way to them.
    Pass();
    // Only c is still free, and the new count starts again from the first-built kitchen, so he
    // gets KitchenC_C although a is already heading there. The orders of a and b stay as they
    // were.
    EXPECT_EQ(KeyOf(c), "KitchenC_C");
    EXPECT_EQ(c->state, CommandState::MoveTo);
    EXPECT_EQ(KeyOf(a), "KitchenC_C");
    EXPECT_EQ(KeyOf(b), "KitchenA_A");
}

TEST_F(DeliveryDispatchTest, AFullManAtAKitchenTakesItsCansToTheMatchingStandAndIsFreedOnceEmpty) {
    struct Case {
        const char* kitchen;
        const char* stand;
    };
    // Kitchens of A and B sell at the stand with the same letters, but those of C sell at the
    // stands of B: KitchenC_B goes to StandB_B, not to StandC_B.
    const Case cases[] = {
        {"KitchenA_A", "StandA_A"}, {"KitchenA_C", "StandA_C"}, {"KitchenB_C", "StandB_C"}, {"KitchenC_B", "StandB_B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kitchen);
        Reset();
        Kitchen(c.kitchen, 10);
        // Every stand there is, so only the right one can be picked.
        std::map<std::string, FakeStand*> stands;
        // StandC_B and StandC_C are there as decoys: a rule that only swapped the word Kitchen for
        // Stand would find StandC_B for KitchenC_B and fail.
        for (const char* key : {"StandA_A", "StandA_C", "StandB_B", "StandB_C", "StandC_C", "StandC_B"})
            stands[key] = Stand(key);
        FakeDeliveryMan* man = Man();

        Pass();
        ASSERT_EQ(man->state, CommandState::MoveTo);
        // Five of six cans. The kitchen still has its ten and he has not waited, so only a full
        // bag could send him off.
        man->carried = man->capacity - 1;
        Pass();
        EXPECT_EQ(man->state, CommandState::MoveTo) << "it loads until its bag is full";
        EXPECT_EQ(KeyOf(man), c.kitchen);

        man->carried = man->capacity;
        Pass();
        EXPECT_EQ(man->state, CommandState::Deliver);
        EXPECT_EQ(KeyOf(man), c.stand);
        EXPECT_EQ(TargetOf(man), stands.at(c.stand)->npcSpot.Get());

        man->carried = 1;
        Pass();
        EXPECT_EQ(man->state, CommandState::Deliver) << "still unloading";
        // The pass that finds the bag empty only frees him and leaves his old order in place. The
        // new kitchen order comes one pass later, which is why Pass runs twice from here.
        man->carried = 0;
        Pass();
        EXPECT_EQ(man->state, CommandState::NoOrder);
        EXPECT_EQ(KeyOf(man), c.stand) << "freed where it stands";
        Pass();
        EXPECT_EQ(man->state, CommandState::MoveTo) << "and sent back to the kitchen with cans";
        EXPECT_EQ(KeyOf(man), c.kitchen);
    }
}

// A man loading at his kitchen without a full bag: he sets off with what he has once the
// kitchen has nothing more to give him or he has waited long enough for the next can, never
// while a can still flies to him; sent for cans that went elsewhere to a kitchen that will
// make no more, he is free again.
TEST_F(DeliveryDispatchTest, ALoadingManLeavesWithWhatHeHasOnceNoMoreComesToHim) {
    struct Case {
        const char* name;
        int cans;
        bool cooking;
        int carried;
        bool receiving, waited;
        CommandState expected;
    };
    // Read each row as kitchen stock, cooking, his load, a can in flight, wait over. With one can
    // carried, nothing in stock and nothing cooking, he delivers; the same row with a can in
    // flight keeps him at MoveTo. A wait that is over sends him off even with four cans on the
    // counter, but not while a can is in flight. Six carried is the full bag and beats the rest.
    const Case cases[] = {
        {"cans still on the counter", 3, false, 1, false, false, CommandState::MoveTo},
        {"a can cooking", 0, true, 1, false, false, CommandState::MoveTo},
        {"nothing on the counter and nothing cooking", 0, false, 1, false, false, CommandState::Deliver},
        {"nothing more, but a can still flying to him", 0, false, 1, true, false, CommandState::MoveTo},
        {"cans cooking, but he has waited long enough", 0, true, 2, false, true, CommandState::Deliver},
        {"cans on the counter he is not given", 4, false, 2, false, true, CommandState::Deliver},
        {"waited, but a can is on its way", 0, true, 2, true, true, CommandState::MoveTo},
        {"a full bag, whatever the kitchen has", 3, true, 6, false, false, CommandState::Deliver},
        {"an empty bag while a can cooks", 0, true, 0, false, false, CommandState::MoveTo},
        {"an empty bag and a can flying to him", 0, false, 0, true, false, CommandState::MoveTo},
        {"an empty bag at a kitchen that will make no more", 0, false, 0, false, false, CommandState::NoOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // Starts with one can because a kitchen without any is no target: the first pass would
        // park the man instead of sending him here. The case's own stock is set after that pass.
        FakeKitchen* kitchen = Kitchen("KitchenB_B", 1);
        FakeStand* stand = Stand("StandB_B");
        FakeDeliveryMan* man = Man();
        Pass();
        ASSERT_EQ(man->state, CommandState::MoveTo);
        kitchen->cans = c.cans;
        kitchen->cooking = c.cooking;
        man->carried = c.carried;
        man->receiving = c.receiving;
        man->waited = c.waited;
        // One pass has to decide: the expected state is what it leaves behind, with no second pass
        // to settle it.
        Pass();
        EXPECT_EQ(man->state, c.expected);
        if (c.expected == CommandState::Deliver) {
            EXPECT_EQ(TargetOf(man), stand->npcSpot.Get());
        }
        if (c.expected == CommandState::MoveTo) {
            EXPECT_EQ(KeyOf(man), "KitchenB_B");
        }
    }
}

// One pass takes him through two steps, from Standby to the kitchen and on to its stand, because
// his bag is already full when the kitchen order is given.
TEST_F(DeliveryDispatchTest, AFreeManWithAFullBagIsSentOnToTheStandInTheSamePass) {
    Kitchen("KitchenB_B", 4);
    FakeStand* stand = Stand("StandB_B");
    FakeDeliveryMan* man = Man(CommandState::Standby);
    man->carried = man->capacity;
    Pass();
    EXPECT_EQ(man->state, CommandState::Deliver);
    EXPECT_EQ(TargetOf(man), stand->npcSpot.Get());
}

// KitchenB_C needs StandB_C, and the only stand is StandB_B. The man keeps his kitchen order and
// MoveTo state instead of being sent to a wrong stand or freed with his load.
TEST_F(DeliveryDispatchTest, ALoadedManWhoseKitchenHasNoStandStaysLoadedThereAndTheStageIsToldOnce) {
    Kitchen("KitchenB_C", 10);
    Stand("StandB_B");
    FakeDeliveryMan* man = Man();
    Pass();
    man->carried = man->capacity;
    // Opened after the first pass, so it covers just the three passes with a full bag. Each of
    // them meets the missing stand, yet the message may appear only once.
    Engine::LogCapture log;
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(man->state, CommandState::MoveTo);
    EXPECT_EQ(KeyOf(man), "KitchenB_C");
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const auto& line) { return line.text.find("no stand StandB_C") != std::string::npos; }),
              1);
}

// The destroyed kitchen was built first and the destroyed man joined first, so both would be
// served first if they still counted. A dead kitchen would put KitchenA_A in the order, and a dead
// man would use up the only target left. KitchenA_B for the second man rules out both.
TEST_F(DeliveryDispatchTest, MenAndBuildingsThatAreGoneAreSkipped) {
    FakeKitchen* gone = Kitchen("KitchenA_A", 5);
    Kitchen("KitchenA_B", 5);
    FakeDeliveryMan* left = Man();
    FakeDeliveryMan* man = Man();
    scenes.DestroyImmediate(gone->GameObject());
    scenes.DestroyImmediate(left->GameObject());
    Pass();
    EXPECT_EQ(KeyOf(man), "KitchenA_B");
}

// Needs no fixture: both functions are called on the class and work without any buildings or men.
TEST(DeliveryDispatchKeys, EachKitchenKeyNamesTheStandThatSellsItsCans) {
    // KitchenC_C leads to StandB_C, and a stand's key is accepted too: StandA_A leads on to
    // StandB_A. A key without the underscore part, with an unknown building word or with an
    // unknown last letter gives nullopt rather than a made-up stand.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"KitchenA_A", "StandA_A"},   {"KitchenA_B", "StandA_B"}, {"KitchenB_A", "StandB_A"},
        {"KitchenC_C", "StandB_C"},   {"StandA_A", "StandB_A"},   {"ManagementDesk", std::nullopt},
        {"KitchenA", std::nullopt},   {"", std::nullopt},         {"Oven_A", std::nullopt},
        {"KitchenA_Z", std::nullopt},
    };
    for (const auto& [key, stand] : cases) EXPECT_EQ(DeliveryDispatch::MatchingStandKey(key), stand) << key;
    EXPECT_EQ(DeliveryDispatch::StandbyKey(), "KitchenA_A");
}

}  // namespace
