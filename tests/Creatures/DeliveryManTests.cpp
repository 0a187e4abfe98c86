// A delivery man on a small walkable yard, with a kitchen's and a stand's stores behind real
// trade zones: it walks where its order says, trades only at its destination's zone, and
// answers the dispatcher's questions about its bag.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Buildings/EconomyFixture.h"
#include "Buildings/Trade/NPCTradeZone.h"
#include "Creatures/DeliveryMan.h"
#include "Creatures/DeliveryManFactory.h"
#include "Engine/Core/Layers.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

namespace {

using EconomyTest::CountOf;
using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

// The receive point is set by content; the tests set it by hand.
class TestDeliveryMan : public DeliveryMan {
public:
    void SetReceivePoint(Engine::Transform* point) { receiveTransform = point; }
};

// The delivery man's tree as its template builds it: body, trigger box, agent and the
// DeliveryMan on the root; a sprite child (scaled, so mirroring shows) and a receive point.
Engine::GameObject* BuildDeliveryMan(Engine::SceneManager& scenes) {
    // The scope lasts until the function returns, so the sprite and the receive point are both
    // assigned before the construction ends.
    Engine::SceneManager::ConstructionScope scope(scenes);
    Engine::GameObject* root = scenes.CreateGameObject("DeliveryMan");
    root->SetLayer(Engine::Layers::NameToLayer("Unit"));
    root->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::ERigidbodyType2D::Kinematic);
    auto* box = root->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({0.6f, 0.6f});
    box->SetIsTrigger(true);
    root->AddComponent<Engine::NavMeshAgent>()->SetRadius(0.3f);
    auto* man = root->AddComponent<TestDeliveryMan>();
    Engine::GameObject* sprite = scenes.CreateGameObject("Sprite", root->Transform());
    // A scale other than 1 tells a flipped sign from an overwritten scale: facing left must give
    // -1.5, not -1.
    sprite->Transform()->SetLocalScale({1.5f, 1.5f, 1.f});
    Engine::GameObject* receive = scenes.CreateGameObject("ReceivePoint", root->Transform());
    // The carried cans become children of this point, so their stack heights are measured from
    // here and not from the man's feet.
    receive->Transform()->SetLocalPosition({0, 1, 0});
    man->spriteTransform = sprite->Transform();
    man->SetReceivePoint(receive->Transform());
    return root;
}

// Sets up what a man needs before one can be made: the layer names, a mesh to walk on and his
// data. The tests then add zones and stores, give orders and let time run.
class DeliveryManTest : public EconomyTest::Fixture {
protected:
    void SetUp() override {
        EconomyTest::Fixture::SetUp();
        // The layer names must be in place before any man or zone is built, because both look
        // their layer up by name.
        auto errors = Engine::PhysicsSettings::Apply({{"layers",
                                                       {"Default", "Collision", "Monster", "Unit", "TradeZone",
                                                        "UpgradeZone", "HuntingZone", "SpawnZone", "PaymentZone"}}},
                                                     "test");
        ASSERT_TRUE(errors.empty());
        // A 24 x 12 yard around the origin.
        Engine::NavMeshBuildSource yard;
        // The rectangle is given as centre and size, so the yard runs from -12 to 12 in x and from
        // -6 to 6 in y. The distances beyond its edge in the tests below count from these numbers.
        yard.ground.push_back({{0, 0}, {24, 12}});
        std::string error;
        ASSERT_TRUE(world.Navigation().Build(yard, {}, &error)) << error;
        // The name matters to the factory tests, which look for it in the message about a missing
        // template.
        data.SetName("DeliveryManData");
        // At 4 units a second the 8 units from (-4, 0) to (4, 0) take about 2 s. The waiting times
        // in the tests are chosen from this speed, so changing it means checking them too.
        data.BaseMovementSpeed = 4.f;
        data.BaseInventorySize = 3;
    }

    // References first, then Initialize, which puts the man at the start and leaves him without an
    // order. Each call builds another man and leaves earlier ones in the scene.
    DeliveryMan* MakeMan(Engine::Vector3 start) {
        Engine::GameObject* go = BuildDeliveryMan(scenes);
        auto* man = go->GetComponent<DeliveryMan>();
        man->RegisterReference(&data, factory.get());
        man->Initialize(start, CreatureSprite{});
        return man;
    }

    // An NPC trade zone on the trade-zone layer at `at`: delivery men may give (`input`) or
    // take (`output`) there; goods go to `receiver`, takers queue at `sender`.
    NPCTradeZone* Zone(const std::string& name, Engine::Vector3 at, bool input, bool output,
                       IBuildingInventoryModule* receiver, IBuildingInventoryModule* sender, const std::string& key,
                       const std::string& inputKey) {
        Engine::GameObject* go = scenes.CreateGameObject(name);
        go->SetLayer(Engine::Layers::NameToLayer("TradeZone"));
        go->Transform()->SetPosition(at);
        auto* box = go->AddComponent<Engine::BoxCollider2D>();
        // The box reaches 0.55 from the zone's point on each side, the same distance the tests
        // allow for having arrived.
        box->SetSize({1.1f, 1.1f});
        box->SetIsTrigger(true);
        auto* zone = go->AddComponent<NPCTradeZone>();
        std::vector<ENPCType> in, out;
        if (input) in.push_back(ENPCType::DeliveryMan);
        if (output) out.push_back(ENPCType::DeliveryMan);
        // With both flags false the lists stay empty, so no kind of NPC is let in.
        zone->SetAccess(in, out);
        zone->RegisterReference(nullptr, go->Transform(), receiver, sender, key, inputKey);
        return zone;
    }
    // An order is a building key together with the point to walk to. Taking both from the zone
    // keeps them in agreement, so the man trades at the zone he was sent to.
    static DeliveryDestination OrderTo(const NPCTradeZone* zone) {
        return DeliveryDestination(zone->BuildingKey(), zone->Transform());
    }
    static float DistanceTo(const DeliveryMan* man, const Engine::Component* zone) {
        return Engine::Vector2::Distance(man->Transform()->Position(), zone->Transform()->Position());
    }

    DeliveryManDataSO data;
};

TEST_F(DeliveryManTest, ItLoadsOnlyAtItsDestinationsZoneAndUnloadsAtTheStand) {
    auto kitchen = MakeKitchen(10, EMaterialType::A);
    // Five cans against a bag of three, so a correct load leaves two behind and both a short load
    // and an overfull one would show.
    kitchen->products->ReceiveItemNoThroughTransfer("ProductA_A", 5);
    auto decoy = MakeKitchen(10, EMaterialType::B);
    decoy->products->ReceiveItemNoThroughTransfer("ProductA_B", 5);
    auto stand = MakeStand(10);
    EveryFrame([&] {
        kitchen->products->Tick();
        decoy->products->Tick();
    });
    // The decoy kitchen's zone lies on the way, right across the path.
    Zone("Decoy", {0, 0, 0}, false, true, decoy->materials.get(), decoy->products.get(), "KitchenA_B", "Material_B");
    NPCTradeZone* kitchenZone = Zone("KitchenZone", {4, 0, 0}, false, true, kitchen->materials.get(),
                                     kitchen->products.get(), "KitchenA_A", "Material_A");
    NPCTradeZone* standZone =
        Zone("StandZone", {-6, 3, 0}, true, false, stand->shelf.get(), stand->shelf.get(), "StandA_A", "ProductA_A");
    DeliveryMan* man = MakeMan({-4, 0, 0});
    // Touching its destination's zone holds it for that moment: the zone connects to a man who
    // stands; other zones on the way neither connect nor hold it.
    std::vector<std::pair<std::string, bool>> connectedStanding;
    const Engine::NavMeshAgent* agent = man->GetComponent<Engine::NavMeshAgent>();
    // The agent is asked inside the callback, because the hold lasts only for the moment of
    // touching. Asking after the run would show how he stands at the end, not how he stood when
    // the zone connected.
    man->CollisionModule()->OnTriggerTradeZone().Subscribe([&](INPCTradeZone* zone, bool connected) {
        if (connected)
            connectedStanding.emplace_back(dynamic_cast<NPCTradeZone*>(zone)->GameObject()->Name(), agent->IsStopped());
    });

    man->SetDestinations(OrderTo(kitchenZone));
    // The walk takes about 2 s and the rest is for the cans to fly to him.
    RunFor(4.0);
    // One entry only: the decoy never connected, although the man walked straight through it.
    EXPECT_EQ(connectedStanding, (std::vector<std::pair<std::string, bool>>{{"KitchenZone", true}}));
    // At its point it plans its way at most once a fixed step (50 a second), not every frame too.
    const auto plannedBefore = world.Navigation().Counts().paths;
    RunFor(1.0);
    // One second holds 50 fixed steps, so planning in every rendered frame on top of them would go
    // over the limit.
    EXPECT_LE(world.Navigation().Counts().paths - plannedBefore, 50u);
    EXPECT_LE(DistanceTo(man, kitchenZone), 0.55f);
    EXPECT_EQ(CountOf(*man->InventoryModule(), "ProductA_A"), 3) << "a full bag and no more";
    EXPECT_EQ(CountOf(*man->InventoryModule(), "ProductA_B"), 0);
    EXPECT_EQ(CountOf(*decoy->products, "ProductA_B"), 5) << "walking through another building's zone takes nothing";
    EXPECT_EQ(CountOf(*kitchen->products, "ProductA_A"), 2);
    EXPECT_TRUE(man->IsInventoryFull());
    const auto& stack = man->InventoryModule()->SpawnedItemStack();
    ASSERT_EQ(stack.size(), 3u) << "the cans ride in sight";
    for (size_t i = 0; i < stack.size(); ++i) {
        EXPECT_EQ(stack[i]->Transform()->Parent(), man->ReceiveTransform());
        // The cans sit at 0, 1 and 2 steps above the receive point, in the order of the stack.
        EXPECT_NEAR(stack[i]->Transform()->LocalPosition().y, DeliveryManInventoryModule::StackStep * float(i), 1e-4f)
            << "one above the other, can " << i;
    }

    man->SetDestinations(OrderTo(standZone));
    // From (4, 0) to (-6, 3) is about 10.4 units, some 2.6 s of walking, which leaves more than 2
    // s to hand over three cans.
    RunFor(5.0);
    EXPECT_LE(DistanceTo(man, standZone), 0.55f);
    EXPECT_EQ(CountOf(*stand->shelf, "ProductA_A"), 3);
    EXPECT_FALSE(man->HaveAnyItem());
    EXPECT_TRUE(man->InventoryModule()->SpawnedItemStack().empty());
    // A can that was taken out for a flight and not given back would be counted here, even with
    // every store's number right.
    EXPECT_EQ(ItemsOut(), 0) << "every flying can came back to the pool";
    EXPECT_EQ(CountOf(*kitchen->products, "ProductA_A"), 2) << "leaving the kitchen's zone left its queue";
}

TEST_F(DeliveryManTest, TheSameOrderAgainDoesNotRestartTheWalk) {
    DeliveryMan* man = MakeMan({-4, 0, 0});
    Engine::Transform* point = Point("Target", {4, 0, 0});
    man->SetDestinations({"KitchenA_A", point});
    Frames(10);
    // The point moves while the man is on his way, but its key and its transform stay the same, so
    // the order that follows is equal to the one he has.
    point->SetPosition({4, 4, 0});
    man->SetDestinations({"KitchenA_A", point});
    RunFor(3.0);
    EXPECT_LE(Engine::Vector2::Distance(man->Transform()->Position(), {4, 0}), 0.55f)
        << "still on its way to where the order first pointed";

    // Only the key changes here. That is enough to make a new order, and with it the point's
    // position is read again, now (4, 4).
    man->SetDestinations({"KitchenA_B", point});
    RunFor(2.0);
    EXPECT_LE(Engine::Vector2::Distance(man->Transform()->Position(), {4, 4}), 0.55f) << "a new order, a new walk";
    ASSERT_TRUE(man->GetDestination());
    EXPECT_EQ(man->GetDestination()->Key, "KitchenA_B");
}

TEST_F(DeliveryManTest, AnOrderTheMeshCannotAnswerYetIsWalkedOnceItCan) {
    DeliveryMan* man = MakeMan({0, 0, 0});
    // The key and the point are valid; only the mesh does not reach there. The order must be kept
    // and not dropped.
    Engine::Transform* far = Point("Far", {20, 0, 0});  // 8 beyond the yard's east edge
    man->SetDestinations({"KitchenA_A", far});
    RunFor(1.0);
    EXPECT_LE(Engine::Vector2::Distance(man->Transform()->Position(), {0, 0}), 0.01f) << "nowhere to walk to yet";
    // The yard grows east (a stage's mesh may come after the first order).
    Engine::NavMeshBuildSource wider;
    // Centre 6 and width 36 give -12 to 24 in x, so the new mesh covers the whole old yard, where
    // the man stands, as well as the far point at 20.
    wider.ground.push_back({{6, 0}, {36, 12}});
    std::string error;
    ASSERT_TRUE(world.Navigation().Build(wider, {}, &error)) << error;
    // No order is given again: the man has to take up the waiting one by himself. The 20 units
    // take about 5 s.
    RunFor(6.0);
    EXPECT_LE(Engine::Vector2::Distance(man->Transform()->Position(), {20, 0}), 0.55f);
}

TEST_F(DeliveryManTest, ItFacesTheWayItWalksAndRunsOnlyWhileWalking) {
    DeliveryMan* man = MakeMan({0, 0, 0});
    Engine::Transform* sprite = man->spriteTransform.Get();
    CreatureStateMachine* fsm = man->StateMachine();
    struct Leg {
        Engine::Vector3 to;
        float scaleX;
    };
    // Left first: a new delivery man's first turn shows too.
    for (const Leg& leg : {Leg{{-5, 0, 0}, -1.5f}, Leg{{5, 1, 0}, 1.5f}, Leg{{-2, 1, 0}, -1.5f}}) {
        SCOPED_TRACE(leg.to.x);
        // The key is the same for every leg, so it is the new point that makes each of them a new
        // order.
        man->SetDestinations({"KitchenA_A", Point("Target", leg.to)});
        // Long enough to have started, short enough to be still walking, since the shortest leg is
        // 5 units and takes more than a second.
        Frames(20);
        EXPECT_EQ(fsm->CurrentState(), fsm->CreatureRunState());
        EXPECT_FLOAT_EQ(sprite->LocalScale().x, leg.scaleX);
        // Mirroring may touch x only; a flipped or reset y would turn the sprite over or change
        // its size.
        EXPECT_FLOAT_EQ(sprite->LocalScale().y, 1.5f);
        // The longest leg, from about (-5, 0) to (5, 1), takes some 2.5 s, so every leg ends well
        // within this time.
        RunFor(4.0);
        EXPECT_EQ(fsm->CurrentState(), fsm->CreatureIdleState()) << "arrived and standing";
        EXPECT_FLOAT_EQ(sprite->LocalScale().x, leg.scaleX) << "standing keeps the facing";
    }
}

TEST_F(DeliveryManTest, ItsBagIsFullAtItsCapacityAndEmptyOnlyWithNothingInIt) {
    const struct {
        int carried;
        bool full, any;
    } cases[] = {{0, false, false}, {1, false, true}, {2, false, true}, {3, true, true}, {4, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carried);
        DeliveryMan* man = MakeMan({0, 0, 0});
        // Asking for four cans with a capacity of three must still read as full, so the question
        // cannot be a plain test for exactly three.
        if (c.carried > 0) man->InventoryModule()->ReceiveItemNoThroughTransfer("ProductB_B", c.carried);
        EXPECT_EQ(man->IsInventoryFull(), c.full);
        EXPECT_EQ(man->HaveAnyItem(), c.any);
    }
}

// The wait a loaded man keeps at his kitchen for the next can: it runs only while his bag
// holds something, from the last can that came to him (one that is still flying counts as
// come), and not at all while a can flies to him.
TEST_F(DeliveryManTest, ItsLoadingWaitRunsFromTheLastCanThatCameAndOnlyWhileItHoldsSome) {
    data.LoadingWaitSecond = 1.5f;
    auto kitchen = MakeKitchen(10, EMaterialType::A);
    // A single can leaves the bag at one of three, so the man goes on waiting for more instead of
    // being done with a full bag.
    kitchen->products->ReceiveItemNoThroughTransfer("ProductA_A", 1);
    EveryFrame([&] { kitchen->products->Tick(); });
    NPCTradeZone* zone = Zone("KitchenZone", {2, 0, 0}, false, true, kitchen->materials.get(), kitchen->products.get(),
                              "KitchenA_A", "Material_A");
    DeliveryMan* man = MakeMan({0, 0, 0});
    man->SetDestinations(OrderTo(zone));

    // Walking there with nothing: no wait, however long it takes.
    while (!man->IsReceivingItem() && Engine::Time::Now() < 10.0) {
        // Checked in every frame of the walk, so a wait that starts with the order and not with a
        // can is caught. The loop's limit of 10 s keeps the test from hanging if no can is sent.
        EXPECT_FALSE(man->HasLoadingWaitPassed());
        Frames(1);
    }
    ASSERT_TRUE(man->IsReceivingItem()) << "the kitchen sends its can";
    // Taken in the first frame that sees the can on its way, so it can lie a frame behind the real
    // sending. The tolerance below allows for that.
    const double sent = Engine::Time::Now();
    while (!man->HasLoadingWaitPassed() && Engine::Time::Now() < sent + 5.0) Frames(1);
    EXPECT_EQ(CountOf(*man->InventoryModule(), "ProductA_A"), 1);
    EXPECT_NEAR(Engine::Time::Now() - sent, 1.5, 0.05) << "counted from the can's sending";

    // Another can starts the wait over.
    kitchen->products->ReceiveItemNoThroughTransfer("ProductA_A", 1);
    // Two frames give the kitchen's Tick time to send the new can before the wait is asked about
    // again.
    Frames(2);
    EXPECT_FALSE(man->HasLoadingWaitPassed());
    // The clock is read after those two frames, so the wait may have begun a little earlier than
    // this. That is why the tolerance is 0.1 here and 0.05 above.
    const double again = Engine::Time::Now();
    while (!man->HasLoadingWaitPassed() && Engine::Time::Now() < again + 5.0) Frames(1);
    EXPECT_EQ(CountOf(*man->InventoryModule(), "ProductA_A"), 2);
    EXPECT_NEAR(Engine::Time::Now() - again, 1.5, 0.1);
    // The zone goes before the kitchen's stores it points at.
    scenes.DestroyImmediate(zone->GameObject());
}

TEST_F(DeliveryManTest, ItStartsFreeOnTheNearestWalkablePointWithinFive) {
    const struct {
        const char* name;
        Engine::Vector3 start;
        bool placed;
    } cases[] = {{"on the yard", {2, -1, 0}, true},
                 {"three beyond its edge", {0, 9, 0}, true},
                 {"eight beyond its edge", {0, 14, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* go = BuildDeliveryMan(scenes);
        // A place that is none of the starts, so a man who was left where he stood can be told
        // from one who was put somewhere.
        go->Transform()->SetPosition({-7, -2, 0});
        auto* man = go->GetComponent<DeliveryMan>();
        man->RegisterReference(&data, factory.get());
        // Create does the pool's part, setting the man up and hiding him, and Initialize does the
        // lending. They are called here in the order the pool calls for.
        man->Create();
        EXPECT_FALSE(go->ActiveSelf()) << "idle in its pool, hidden";
        // A state left over from an earlier loan, so that NoOrder after Initialize proves a reset
        // and not just an untouched default.
        man->SetCommandState(CommandState::Deliver);
        man->Initialize(c.start, CreatureSprite{});
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_EQ(man->CommandState(), CommandState::NoOrder);
        const Engine::Vector2 at = go->Transform()->Position();
        if (c.placed) {
            Engine::NavMeshHit hit;
            // The expected place comes from the same kind of search, within 5 of the start. A
            // start at y = 9 is 3 past the edge and finds a point; one at y = 14 is 8 past it and
            // finds none.
            ASSERT_TRUE(Engine::NavMesh::SamplePosition(c.start, hit, 5.f, Engine::NavMesh::AllAreas));
            EXPECT_LE(Engine::Vector2::Distance(at, hit.position), 0.01f);
        } else {
            EXPECT_LE(Engine::Vector2::Distance(at, {-7, -2}), 0.01f) << "no walkable point near: it stays";
        }
        EXPECT_TRUE(man->MovementModule()->Agent()->IsStopped()) << "held until its first order";
    }
}

// Adds to the yard what the factory reads for itself: the data asset in the data manager and, in
// that asset, the template to build men from.
class DeliveryManFactoryTest : public DeliveryManTest {
protected:
    void SetUp() override {
        DeliveryManTest::SetUp();
        DataManager::Instance()->DeliveryManDataSo = &data;
        data.Template = &manTemplate;
    }
    void TearDown() override {
        // The data manager outlives the test while the data is a member of the fixture, so the
        // pointer has to be cleared before the fixture goes.
        DataManager::Instance()->DeliveryManDataSo = nullptr;
        DeliveryManTest::TearDown();
    }
    int LiveMen() {
        int n = 0;
        for (const auto& go : scenes.ActiveScene().Objects())
            if (go->GetComponent<DeliveryMan>()) ++n;
        return n;
    }
    Engine::FunctionPrefab manTemplate{"DeliveryMan",
                                       [](Engine::SceneManager& s, Engine::Transform*) { return BuildDeliveryMan(s); }};
};

TEST_F(DeliveryManFactoryTest, ThePoolHoldsFiveHiddenMenAndLendsThemFreeAtTheirStart) {
    DeliveryManFactory deliveryMen(factory.get());
    EXPECT_EQ(deliveryMen.Created(), 5);
    const auto idle = ObjectPoolManager::Instance().GetAllObjects<DeliveryMan>(DeliveryManFactory::PoolKey);
    ASSERT_EQ(idle.size(), 5u);
    for (DeliveryMan* man : idle) {
        EXPECT_FALSE(man->GameObject()->ActiveSelf());
        // The inventory exists before any man has been lent, so a loan only has to reset him and
        // not build him up again.
        EXPECT_NE(man->InventoryModule(), nullptr) << "set up once, when the pool made it";
    }

    IDeliveryMan* first = deliveryMen.GetDeliveryMan({5, 0, 0});
    ASSERT_NE(first, nullptr);
    // The pool lends its idle men from the front.
    EXPECT_EQ(first, idle.front());
    EXPECT_TRUE(idle.front()->GameObject()->ActiveSelf());
    EXPECT_EQ(first->CommandState(), CommandState::NoOrder);
    EXPECT_LE(Engine::Vector2::Distance(first->Transform()->Position(), {5, 0}), 0.01f);

    // With one man already out, four of these five calls use up the pool and the last one has to
    // make a sixth.
    for (int i = 0; i < 5; ++i) deliveryMen.GetDeliveryMan({0, 0, 0});
    EXPECT_EQ(deliveryMen.Lent(), 6);
    EXPECT_EQ(deliveryMen.Created(), 6) << "a sixth is made once the five are out";
    EXPECT_EQ(LiveMen(), 6);
}

TEST_F(DeliveryManFactoryTest, MissingContentIsNamedAndLeavesNoHalfMadeMan) {
    Engine::FunctionPrefab bare{"Bare",
                                [](Engine::SceneManager& s, Engine::Transform*) { return s.CreateGameObject("Bare"); }};
    const struct {
        const char* name;
        bool asset;
        const Engine::Prefab* prefab;
        const char* message;
    } cases[] = {
        {"no data asset", false, nullptr, "DeliveryManDataSo"},
        {"no template", true, nullptr, "DeliveryManData: template"},
        {"a template without a delivery man", true, &bare, "\"Bare\" has no DeliveryMan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the asset and the template are set in every case, so nothing is left over from the
        // case before.
        DataManager::Instance()->DeliveryManDataSo = c.asset ? &data : nullptr;
        data.Template = c.prefab;
        try {
            // The factory fills its pool in the constructor, so bad content already shows here,
            // before anyone asks for a man.
            DeliveryManFactory deliveryMen(factory.get());
            ADD_FAILURE() << "made a factory";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(LiveMen(), 0);
        int bareLeft = 0;
        // The bare object has to be built before it can be found to lack a delivery man, so this
        // checks that it was removed again before the error left the factory.
        for (const auto& go : scenes.ActiveScene().Objects()) bareLeft += go->Name() == "Bare";
        EXPECT_EQ(bareLeft, 0);
    }
}
}  // namespace
