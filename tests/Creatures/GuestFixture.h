/*
 * SetUp builds the village once per test, and each guest then runs through it on simulated frames.
 * The template lambda assembles a guest, the guest factory lends it out, and Send gives it a
 * quantity and a route. RunUntil steps the loop while the shelf, the pads and the guest do their
 * work. When a guest goes home its callback appends it to a shared list, which Returned searches.
 * Tests steer a visit through the shelf's stock, the player registered at the desk and the data
 * assets, whose values they may change before sending a guest.
 */
#pragma once
// A small village for the guests' tests, on the economy's fixture (game root, item factory,
// store rigs): walkable ground 24 x 24 around the origin, a stand of ProductA_A cans at
// (-4, 2) whose guest pad is at (-4, 0.5), the management desk at (4, 2) with its guest pad at
// (4, 0.7) and four spots of its line down from (4, 0), exits at (0, -8) and (-8, -8), and a
// guest factory over a code-built guest that walks 4 units a second and waits 2 seconds at
// the stand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Buildings/BuildingZone.h"
#include "Buildings/EconomyFixture.h"
#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Buildings/Trade/NPCPaymentZone.h"
#include "Buildings/Trade/NPCTradeZone.h"
#include "Creatures/Guest.h"
#include "Creatures/GuestFactory.h"
#include "Creatures/IPlayer.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Render/WorldBar.h"
#include "Managers/DataAssets/BuildingDataSO.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataManager.h"

namespace GuestTest {

// A guest whose template parts are wired by code instead of by content.
class WiredGuest : public Guest {
public:
    // Called from the template lambda once the child objects exist. The guest only points at these
    // parts; they belong to its own object tree.
    void Wire(Engine::Transform* receive, Engine::Transform* sprite, Engine::GameObject* wait, Engine::WorldBar* bar) {
        receiveTransform = receive;
        spriteTransform = sprite;
        waitUi = wait;
        fillImg = bar;
    }
};

// A stand as the guest sees it: a building whose guest pad takes from a shelf.
class StandDouble : public BuildingZone {
public:
    Engine::Animator* Animator() const override { return nullptr; }
    // Null until SetUp assigns the pad, so no guest may be routed to the stand before that.
    Engine::Transform* TradeZoneNpcTransform() const override { return npcPoint.Get(); }
    void Initialize() override {}
    Engine::Ref<Engine::Transform> npcPoint;
};

class PlayerAtDesk : public Engine::Component, public IPlayer {
public:
    ECreatureType CreatureType() const override { return ECreatureType::Player; }
    // Both bases offer a Transform. The call is qualified because a plain Transform() here would
    // call this override again without end.
    Engine::Transform* Transform() const override { return Component::Transform(); }
    IItemReceiver* PlayerInventoryModule() const override { return nullptr; }
    float PaymentDelay() const override { return paymentDelay; }
    // Seconds, read anew at each call, so a test can raise it in mid-run; the line test sets 4 to
    // catch a payment half done.
    float paymentDelay = 0.2f;
};

class Village : public EconomyTest::Fixture {
protected:
    static constexpr Engine::Vector3 DeskAt{4, 2, 0};

    void SetUp() override {
        Fixture::SetUp();
        Engine::NavMeshBuildSource ground;
        // Centre and size, so the ground runs from -12 to 12 on both axes and the exits at y -8
        // lie well inside it.
        ground.ground.push_back({{0, 0}, {24, 24}});
        ASSERT_TRUE(Engine::NavigationWorld::Current()->Build(ground));

        standRig = MakeStand(20);
        // The rig's shelf is a plain object held by pointer, not a component in the scene, so its
        // Tick is hooked to the frame loop here.
        EveryFrame([this] { standRig->shelf->Tick(); });
        Engine::GameObject* standObject = scenes.CreateGameObject("StandA_A");
        standObject->Transform()->SetPosition({-4, 2, 0});
        stand = standObject->AddComponent<StandDouble>();
        Engine::GameObject* pad = scenes.CreateGameObject("TradeZone_NPC", standObject->Transform());
        // A world position, set after the stand itself was placed; moving the stand later would
        // carry the pad along.
        pad->Transform()->SetPosition({-4, 0.5f, 0});
        auto* zone = pad->AddComponent<NPCTradeZone>();
        zone->SetAccess({}, {ENPCType::Guest});
        // The zone gets a raw pointer to the shelf, which standRig owns and must keep alive while
        // frames run.
        zone->RegisterReference(nullptr, standRig->shelf->ReceiverTransform(), nullptr, standRig->shelf.get(),
                                "StandA_A", "ProductA_A");
        stand->npcPoint = pad->Transform();

        deskData.BuildingType = EBuildingType::ManagementDesk;
        deskData.BaseInventorySize = 500;
        // The manager outlives the test and only points at this member, so TearDown has to clear
        // it again.
        DataManager::Instance()->ManagementDeskDataSo = &deskData;
        Engine::GameObject* deskObject = scenes.CreateGameObject("ManagementDesk");
        deskObject->Transform()->SetPosition(DeskAt);
        desk = deskObject->AddComponent<ManagementDesk>();
        Engine::GameObject* deskPad = scenes.CreateGameObject("PaymentZone_NPC", deskObject->Transform());
        deskPad->Transform()->SetPosition({4, 0.7f, 0});
        deskPad->AddComponent<NPCPaymentZone>();
        Engine::GameObject* pile = scenes.CreateGameObject("Pile", deskObject->Transform());
        pile->Transform()->SetPosition({4, 2.5f, 0});
        Engine::GameObject* queue = scenes.CreateGameObject("Queue", deskObject->Transform());
        for (int i = 0; i < 4; ++i) {
            Engine::GameObject* spot = scenes.CreateGameObject("QueuePoint_" + std::to_string(i), queue->Transform());
            // Spots lie 0.9 apart, at y 0, -0.9, -1.8 and -2.7; spot 0 is the front of the line.
            spot->Transform()->SetPosition({4, -0.9f * static_cast<float>(i), 0});
        }
        // The pad, the pile and the item factory are all handed over before Initialize; keep that
        // order.
        desk->DefaultSetting().PaymentZone_NPC = deskPad->Transform();
        desk->DefaultSetting().managementDeskInventory = pile->Transform();
        desk->RegisterReference(factory.get());
        desk->Initialize();
        player = scenes.CreateGameObject("Player")->AddComponent<PlayerAtDesk>();

        exit = Point("Exit", {0, -8, 0});
        otherExit = Point("OtherExit", {-8, -8, 0});

        guestData.SetName("GuestData");
        guestData.Template = &guestTemplate;
        guestData.BaseMovementSpeed = 4.f;
        guestData.BaseInteractionStandbySecond = 2.f;
        DataManager::Instance()->GuestDataSo = &guestData;
        guests = std::make_unique<GuestFactory>(factory.get());
    }
    void TearDown() override {
        // Both assets are members of this fixture and die with it, so the manager must let go of
        // them here.
        DataManager::Instance()->GuestDataSo = nullptr;
        DataManager::Instance()->ManagementDeskDataSo = nullptr;
        Fixture::TearDown();
    }

    void Stock(int cans) { standRig->shelf->ReceiveItemNoThroughTransfer("ProductA_A", cans); }
    // Passing false withdraws the player again. Until someone is registered, guests stand in line
    // and no coins arrive.
    void Serve(bool serving = true) { desk->PaymentModule()->RegisterPaymentTarget(player, serving); }
    int Coins() const { return desk->Inventory()->GetItemCount("Money"); }

    IGuest::Route Route(Engine::Transform* leaveBy = nullptr) {
        return {{"StandA_A", stand->Transform()}, {"ManagementDesk", desk->Transform()}, {"", leaveBy ? leaveBy : exit}};
    }
    // A guest lent at `at`, buying one can, on `route`; `returned` counts its way home.
    Guest* Send(Engine::Vector3 at, const IGuest::Route& route) {
        auto* guest = dynamic_cast<Guest*>(guests->GetGuest(at, [this](IGuest* g) { returned.push_back(g); }));
        EXPECT_NE(guest, nullptr);
        // The quantity goes first because SetDestinations starts the visit: a guest given just an
        // exit is already returning when Send ends.
        guest->SetTargetPurchaseQuantity(1);
        guest->SetDestinations(route);
        return guest;
    }
    // Frames until `done` holds or `seconds` have passed; false on timeout.
    template <class F>
    bool RunUntil(F done, double seconds) {
        const double until = Engine::Time::Now() + seconds;
        // The condition is tested before the clock, so one that already holds costs no frame and
        // one met on the last frame still counts.
        while (!done()) {
            if (Engine::Time::Now() >= until) return false;
            loop.RunFrame(EconomyTest::Frame);
        }
        return true;
    }
    // The list holds interface pointers, so the guest is cast to IGuest before comparing.
    bool Returned(const Guest* guest) const {
        return std::count(returned.begin(), returned.end(), static_cast<const IGuest*>(guest)) > 0;
    }

    std::unique_ptr<EconomyTest::StandRig> standRig;
    StandDouble* stand = nullptr;
    ManagementDeskDataSO deskData;
    ManagementDesk* desk = nullptr;
    PlayerAtDesk* player = nullptr;
    Engine::Transform* exit = nullptr;
    Engine::Transform* otherExit = nullptr;
    GuestDataSO guestData;
    Engine::FunctionPrefab guestTemplate{
        "Guest", [](Engine::SceneManager& s, Engine::Transform* parent) {
            // The scope lasts until the lambda returns, so the whole tree and the Wire call fall
            // inside it.
            Engine::SceneManager::ConstructionScope scope(s);
            Engine::GameObject* root = s.CreateGameObject("Guest", parent);
            root->AddComponent<Engine::NavMeshAgent>()->SetRadius(0.3f);
            auto* guest = root->AddComponent<WiredGuest>();
            Engine::GameObject* sprite = s.CreateGameObject("Sprite", root->Transform());
            Engine::GameObject* receive = s.CreateGameObject("ReceivePoint", sprite->Transform());
            // Hung under the sprite, one unit up, so it follows the sprite's scale and position.
            receive->Transform()->SetLocalPosition({0, 1, 0});
            Engine::GameObject* wait = s.CreateGameObject("WaitUi", root->Transform());
            auto* bar = wait->AddComponent<Engine::WorldBar>();
            wait->SetActive(false);
            guest->Wire(receive->Transform(), sprite->Transform(), wait, bar);
            return root;
        }};
    // Declared after the data and the template, hence destroyed before them.
    std::unique_ptr<GuestFactory> guests;
    std::vector<const IGuest*> returned;
};

}  // namespace GuestTest
