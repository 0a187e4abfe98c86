#include <algorithm>

#include "Engine/Core/DebugDraw.h"
#include "PhysicsFixture.h"

namespace PhysicsTest {
namespace {

using Calls = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
protected:
    // A zone 2 wide at x = 5 (from 4 to 6) and a walker at x = 0, both logging.
    void SetUp() override {
        PhysicsFixture::SetUp();
        zone = Zone("Zone", {5, 0}, {2, 2});
        zoneLog = zone->AddComponent<ContactLog>();
        walker = Mover("Walker", {0, 0});
        walkerLog = walker->AddComponent<ContactLog>();
        body = walker->GetComponent<Rigidbody2D>();
    }
    // Moves the walker with MovePosition from a fixed update, as the game does.
    void MoveTo(float x) {
        body->MovePosition({x, 0});
        Step();
    }

public:
    GameObject* zone = nullptr;
    GameObject* walker = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* walkerLog = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(TriggerTest, MovingIntoThroughAndOutOfAZoneGivesEnterStayExit) {
    Step();
    EXPECT_TRUE(walkerLog->calls.empty());
    MoveTo(4.5f);  // in
    MoveTo(5.0f);
    MoveTo(5.5f);
    MoveTo(9.0f);  // out
    MoveTo(10.0f);
    const Calls walkerExpected{"Enter:Zone", "Stay:Zone", "Stay:Zone", "Exit:Zone"};
    const Calls zoneExpected{"Enter:Walker", "Stay:Walker", "Stay:Walker", "Exit:Walker"};
    EXPECT_EQ(walkerLog->calls, walkerExpected);
    EXPECT_EQ(zoneLog->calls, zoneExpected);
    EXPECT_EQ(physics.TouchingPairCount(), 0u);
}

TEST_F(TriggerTest, StayRepeatsEveryFixedStepWhileStandingStill) {
    MoveTo(5.f);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone", "Stay:Zone", "Stay:Zone", "Stay:Zone"}));
}

TEST_F(TriggerTest, MovePositionTakesEffectAtTheStepNotBefore) {
    body->MovePosition({5, 0});
    EXPECT_EQ(body->Position().x, 0.f);
    EXPECT_TRUE(body->HasPendingMove());
    Step();
    EXPECT_EQ(body->Position().x, 5.f);
    EXPECT_EQ(walker->Transform()->Position().x, 5.f);
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone"}));
}

TEST_F(TriggerTest, TeleportAndSettingTheTransformAreSeenByTheNextStep) {
    body->SetPosition({5, 0});
    Step();
    walker->Transform()->SetPosition({20, 0});
    Step();
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone", "Exit:Zone"}));
}

struct SwitchOffCase {
    const char* name;
    void (*switchOff)(TriggerTest&);
};

// Whatever takes one side away while it touches, the other side hears Exit once, with a collider
// that is still alive, and the pair ends.
TEST_F(TriggerTest, TakingASideAwayWhileTouchingDeliversExit) {
    const SwitchOffCase cases[] = {
        {"zone collider disabled", [](TriggerTest& t) { t.zone->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"zone object deactivated", [](TriggerTest& t) { t.zone->SetActive(false); }},
        {"walker collider disabled",
         [](TriggerTest& t) { t.walker->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo(5.f);
        walkerLog->calls.clear();
        zoneLog->calls.clear();
        c.switchOff(*this);
        EXPECT_EQ(walkerLog->calls, (Calls{"Exit:Zone"}));
        EXPECT_EQ(zoneLog->calls, (Calls{"Exit:Walker"}));
        Step();
        EXPECT_EQ(walkerLog->calls.size(), 1u) << "no stay or second exit after the exit";
        EXPECT_EQ(physics.TouchingPairCount(), 0u);
        // Back on: the contact starts again.
        zone->SetActive(true);
        zone->GetComponent<BoxCollider2D>()->SetEnabled(true);
        walker->GetComponent<BoxCollider2D>()->SetEnabled(true);
        Step();
        EXPECT_EQ(walkerLog->calls.back(), "Enter:Zone");
        MoveTo(0.f);
    }
}

TEST_F(TriggerTest, DestroyedZoneGivesOneExitToTheWalker) {
    MoveTo(5.f);
    walkerLog->calls.clear();
    scenes.Destroy(zone);
    Step();  // the zone is gone at the end of this frame
    Step();
    EXPECT_EQ(walkerLog->calls, (Calls{"Exit:Zone"}));
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(physics.TouchingPairCount(), 0u);
}

TEST_F(TriggerTest, DestroyedOutsideAFrameStillGivesExit) {
    MoveTo(5.f);
    walkerLog->calls.clear();
    scenes.DestroyImmediate(zone);
    EXPECT_EQ(walkerLog->calls, (Calls{"Exit:Zone"}));
    Step();
    EXPECT_EQ(walkerLog->calls.size(), 1u);
}

// Switches things from inside its own callbacks.
class Meddler : public Component {
public:
    Engine::GameObject* target = nullptr;
    Engine::GameObject* spawnParent = nullptr;
    int enters = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (++enters > 1) return;
        other->SetEnabled(false);                  // takes the body away mid-dispatch
        target->SetActive(!target->ActiveSelf());  // and brings another zone in or out
    }
};

TEST_F(TriggerTest, CollidersSwitchedInsideCallbacksChangeAfterTheStep) {
    GameObject* second = Zone("Second", {5, 0}, {2, 2});
    second->SetActive(false);
    auto* meddler = zone->AddComponent<Meddler>();
    meddler->target = second;
    MoveTo(5.f);
    EXPECT_EQ(meddler->enters, 1);
    EXPECT_TRUE(second->ActiveSelf());
    // The walker's collider went off inside the zone's Enter, before the walker's side was told:
    // the zone heard Enter and Exit, the walker nothing.
    EXPECT_EQ(zoneLog->calls, (Calls{"Enter:Walker", "Exit:Walker"}));
    EXPECT_TRUE(walkerLog->calls.empty());
    walker->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone", "Enter:Second"}));
}

TEST_F(TriggerTest, LayerMatrixKeepsIgnoredPairsApart) {
    Physics2D::IgnoreLayerCollision(L("Unit"), L("TradeZone"));
    MoveTo(5.f);
    Step();
    EXPECT_TRUE(walkerLog->calls.empty());
    // Turning the pair back on mid-contact starts it.
    Physics2D::IgnoreLayerCollision(L("Unit"), L("TradeZone"), false);
    Step();
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone"}));
    // A layer change of an object counts from the next step.
    Physics2D::IgnoreLayerCollision(L("Monster"), L("TradeZone"));
    walker->SetLayer(L("Monster"));
    Step();
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone", "Exit:Zone"}));
}

TEST_F(TriggerTest, OnlyPairsWithATriggerAndAMovingSideTouch) {
    Box("Wall", {5, 0}, {2, 2});  // solid, static, on top of the zone
    GameObject* pad = Zone("Pad", {5, 0}, {1, 1}, "PaymentZone");
    auto* padLog = pad->AddComponent<ContactLog>();
    MoveTo(5.f);
    // The solid wall and the walker's solid box never report; static zone against static wall neither.
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone", "Enter:Pad"}));
    EXPECT_EQ(padLog->calls, (Calls{"Enter:Walker"}));
    EXPECT_EQ(zoneLog->calls, (Calls{"Enter:Walker"}));
}

TEST_F(TriggerTest, ColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
    GameObject* sensor = scenes.CreateGameObject("Sensor", walker->Transform());
    sensor->SetLayer(L("Unit"));
    sensor->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    GameObject* pad = Zone("Pad", {-5, 0}, {1, 1}, "PaymentZone");
    (void)pad;
    MoveTo(-5.f);
    EXPECT_EQ(sensorLog->calls, (Calls{"Enter:Pad"}));
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Pad", "Enter:Pad"}));  // its own box and the child's circle
    EXPECT_EQ(sensor->GetComponent<CircleCollider2D>()->AttachedRigidbody(), body);
}

TEST_F(TriggerTest, KinematicBodiesGetEventsAndStaticBodiesDoNot) {
    body->SetBodyType(ERigidbodyType2D::Kinematic);
    MoveTo(5.f);
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone"}));
    body->SetBodyType(ERigidbodyType2D::Static);
    Step();
    EXPECT_EQ(walkerLog->calls, (Calls{"Enter:Zone", "Exit:Zone"}));
}

TEST_F(TriggerTest, BodyAddedAfterItsColliderMakesTheColliderMove) {
    GameObject* late = scenes.CreateGameObject("Late");
    late->SetLayer(L("Unit"));
    late->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* log = late->AddComponent<ContactLog>();
    late->Transform()->SetPosition({5, 0});
    Step();
    EXPECT_TRUE(log->calls.empty()) << "a static collider does not meet a static zone";
    late->AddComponent<Rigidbody2D>();
    Step();
    EXPECT_EQ(log->calls, (Calls{"Enter:Zone"}));
}

TEST_F(TriggerTest, CallbacksRunAfterFixedUpdateInTheFixedStep) {
    struct Order : Component {
        std::vector<std::string>* out;
        void FixedUpdate() override { out->push_back("FixedUpdate"); }
        void OnTriggerEnter2D(Collider2D*) override { out->push_back("Enter"); }
        void Update() override { out->push_back("Update"); }
    };
    std::vector<std::string> order;
    auto* o = walker->AddComponent<Order>();
    o->out = &order;
    body->MovePosition({5, 0});
    Step();
    EXPECT_EQ(order, (Calls{"FixedUpdate", "Enter", "Update"}));
}

}  // namespace
}  // namespace PhysicsTest

namespace PhysicsTest {
namespace {

using DebugOutlineTest = PhysicsFixture;

TEST_F(DebugOutlineTest, EveryColliderIsOutlinedWhileDebugDrawingIsOn) {
    Box("Wall", {0, 0}, {1, 1});
    Zone("Zone", {5, 0}, {2, 2});
    Step();
    EXPECT_TRUE(DebugDraw::Lines().empty());
    DebugDraw::SetEnabled(true);
    physics.OnAdvance(0.f);
    // Two boxes of four edges, in two colours.
    ASSERT_EQ(DebugDraw::Lines().size(), 8u);
    EXPECT_FALSE(DebugDraw::Lines()[0].color == DebugDraw::Lines()[4].color);
    EXPECT_NEAR(DebugDraw::Lines()[4].a.x, 4.f, 1e-4f);
    DebugDraw::SetEnabled(false);
}

}  // namespace
}  // namespace PhysicsTest
