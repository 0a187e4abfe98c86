// The player's weapon as the shipped player template carries it: it opens in a hunting zone,
// strikes its upright box at once and then every attack delay, hits at most 50 colliders a
// strike (only tagged monsters that can take damage), slows the player for each monster that
// survives, points with the stick, and closes on its animation's event after the player leaves.
#include <memory>
#include <string>
#include <vector>

#include "Creatures/Battle/AttackTrigger.h"
#include "Creatures/Battle/PlayerBattleModule.h"
#include "Creatures/Battle/Weapon.h"
#include "Creatures/Collision/FakeZones.h"
#include "Creatures/ITakeDamage.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Prefab.h"
#include "Support/ContentTypes.h"

namespace CreatureTest {
namespace {

// Something on the monster layer that counts the hits it takes.
class FakeTarget : public Component, public ITakeDamage {
public:
    // The return value says whether the target is still alive after the hit. The strike raises its
    // success event on true, so a test that sets survives to false plays a kill without destroying
    // anything.
    bool TakeDamage(int damage) override {
        ++hits;
        lastDamage = damage;
        return survives;
    }
    int hits = 0;
    int lastDamage = 0;
    bool survives = true;
};

// Content is loaded once for the whole suite and shared, while the player, its weapon and the
// targets are made anew for each test, so no hit count or pose carries over from one test to the
// next.
class CombatTest : public CreatureFixture {
protected:
    static void SetUpTestSuite() {
        content = std::make_unique<ContentSet>(TestSupport::GameContentTypes());
        // Load errors are kept rather than asserted here, so that SetUp can stop every test with
        // the first message instead of letting it fail later on a missing template.
        errors = TestSupport::WithoutShowcase(content->Load(std::string(CANNERY_SOURCE_DIR) + "/content"));
    }
    // Dropped at the end of the suite, because a static pointer would otherwise hold the content
    // until the program's own statics are destroyed.
    static void TearDownTestSuite() { content.reset(); }

    void SetUp() override {
        ASSERT_TRUE(errors.empty()) << errors.front();
        world.UseContent(*content);
        CreatureFixture::SetUp();
        const Prefab* prefab = content->FindTemplate("Player");
        ASSERT_NE(prefab, nullptr);
        player = scenes.Instantiate(*prefab)->GetComponent<Player>();
        // The references go in before Initialize, and the weapon is read only after both, so the
        // pointers below belong to a player that has fully started.
        player->RegisterReference(&data, joystick, nullptr);
        player->Initialize({0, 0, 0}, nullptr);
        weapon = player->Weapon();
        ASSERT_NE(weapon, nullptr) << "the template hands the player its weapon";
        trigger = weapon->AttackTrigger();
        ASSERT_NE(trigger, nullptr);
        box = trigger->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
    }

    // The weapon's centre in the world, where the strike box sits.
    Vector2 Centre() const { return weapon->Transform()->Position(); }
    // The offset counts from the weapon's centre, not from the player, so the numbers in the tests
    // compare directly with the strike box. The target is 0.2 wide and so reaches 0.1 past its own
    // centre on each side.
    FakeTarget* Target(Vector2 offset, const char* layer = "Monster", const char* tag = "Monster") {
        GameObject* go = scenes.CreateGameObject("Target");
        go->SetLayer(Layers::NameToLayer(layer));
        go->SetTag(tag);
        go->Transform()->SetPosition(Centre() + offset);
        go->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
        return go->AddComponent<FakeTarget>();
    }
    // Advances in whole fixed steps, so a span that is no multiple of the step ends a little late:
    // 0.25 s at 0.02 s a step takes 13 frames, 0.26 s. The small tolerance keeps rounding in the
    // clock from adding one frame more.
    void RunFor(double seconds) {
        const double until = Time::Now() + seconds;
        while (Time::Now() + 1e-6 < until) loop.RunFrame(Time::FixedDeltaTime());
    }
    bool Shown() const { return weapon->GameObject()->ActiveSelf(); }

    static inline std::unique_ptr<ContentSet> content;
    static inline std::vector<std::string> errors;
    Player* player = nullptr;
    Weapon* weapon = nullptr;
    AttackTrigger* trigger = nullptr;
    BoxCollider2D* box = nullptr;
};

TEST_F(CombatTest, TheWeaponStartsHiddenAndItsBoxTouchesNothing) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(box->Enabled()) << "the box lends the strike its size only";
    EXPECT_EQ(weapon->TargetLayerMask(), LayerMask::GetMask({"Monster"}));
}

TEST_F(CombatTest, AStrikeComesAtOnceAndThenEveryAttackDelay) {
    FakeTarget* target = Target({0.5f, 0.f});
    // A frame runs between placing a target and striking, here and in the tests below, so that the
    // physics step has seen the new collider before the strike looks for it.
    loop.RunFrame(Time::FixedDeltaTime());
    player->BattleModule()->HandleOnTriggerHuntingZone(true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(target->hits, 1) << "at once";
    EXPECT_EQ(target->lastDamage, data.BaseDamage);
    struct Step {
        double after;
        int hits;
    };
    // AttackDelay is 0.6 s; the flag repeats every step inside the zone and changes nothing.
    const Step steps[] = {{0.58, 1}, {0.04, 2}, {0.54, 2}, {0.04, 3}, {0.6, 4}};
    // The waits add up to 0.58, 0.62, 1.16, 1.20 and 1.80 s after the opening, and strikes are due
    // at 0, 0.6, 1.2 and 1.8 s. The first and third steps therefore stop just short of a strike
    // and the others just reach one.
    for (const auto& s : steps) {
        // The tolerance makes 0.58 s exactly 29 steps of 0.02 s. Without it a sum rounded slightly
        // low could run a thirtieth step, which is the one that strikes.
        for (double t = 0; t + 1e-6 < s.after; t += Time::FixedDeltaTime()) {
            player->BattleModule()->HandleOnTriggerHuntingZone(true);
            loop.RunFrame(Time::FixedDeltaTime());
        }
        EXPECT_EQ(target->hits, s.hits) << "at " << Time::Now();
    }
    EXPECT_TRUE(trigger->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Attack")) << "opened once, swinging";
}

TEST_F(CombatTest, TheBoxIsUprightAroundTheWeaponAndSeesOnlyTaggedMonstersThatTakeDamage) {
    // Aimed up and right and with an offset on its collider, the box still stands upright on
    // the weapon's centre; it is 3 x 3.
    box->SetOffset({4.f, 4.f});
    // The zone flag has to come before Tick, since the weapon follows the stick only inside a
    // hunting zone.
    player->BattleModule()->HandleOnTriggerHuntingZone(true);
    joystick->SetScriptedDirection({1, 1});
    player->BattleModule()->Tick();
    trigger->Initialize(false);
    // The corner case below means something only if the weapon really is turned, so the angle is a
    // precondition and not the result under test.
    ASSERT_NEAR(weapon->Transform()->Rotation().EulerAngles().z, 45.f, 1e-3f);
    struct Case {
        const char* name;
        Vector2 offset;
        const char* layer;
        const char* tag;
        bool hit;
    };
    const Case cases[] = {
        {"inside, beside the centre", {1.3f, 0.f}, "Monster", "Monster", true},
        {"in a corner the turned box would not have", {1.3f, 1.3f}, "Monster", "Monster", true},
        {"beyond the right edge", {1.7f, 0.f}, "Monster", "Monster", false},
        {"where the offset would put the box", {4.f, 4.f}, "Monster", "Monster", false},
        {"untagged", {0.3f, 0.3f}, "Monster", "Untagged", false},
        {"tagged, off the target layers", {-0.3f, 0.3f}, "Unit", "Monster", false},
    };
    std::vector<FakeTarget*> targets;
    // The targets appear only after the weapon has opened, so its opening strike is not among
    // their hits and one manual strike must give exactly 0 or 1.
    for (const auto& c : cases) targets.push_back(Target(c.offset, c.layer, c.tag));
    loop.RunFrame(Time::FixedDeltaTime());
    trigger->AttackAllTargetsInRange();
    // The upright box reaches 1.5 from the centre. A target at 1.3 spans 1.2 to 1.4 and is inside,
    // one at 1.7 begins at 1.6 and is outside. The corner target's nearest point (1.2, 1.2) lies
    // about 1.70 away along the diagonal, where a box turned by 45 degrees would end at 1.5.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(targets[i]->hits, cases[i].hit ? 1 : 0) << cases[i].name;

    // A tagged collider without anything that takes damage is passed over.
    GameObject* post = scenes.CreateGameObject("Post");
    post->SetLayer(Layers::NameToLayer("Monster"));
    post->SetTag("Monster");
    post->Transform()->SetPosition(Centre());
    post->AddComponent<BoxCollider2D>();
    loop.RunFrame(Time::FixedDeltaTime());
    trigger->AttackAllTargetsInRange();
    // The second hit shows that the strike still reached its real targets with the post among the
    // colliders it found.
    EXPECT_EQ(targets[0]->hits, 2);
}

TEST_F(CombatTest, AStrikeHitsAtMostFiftyColliders) {
    std::vector<FakeTarget*> targets;
    // The centres run from -1.2 to 1.16, all within the box's reach of 1.5, so only the limit can
    // leave ten of the sixty unhit.
    for (int i = 0; i < 60; ++i) targets.push_back(Target({-1.2f + 0.04f * static_cast<float>(i), 0.f}));
    loop.RunFrame(Time::FixedDeltaTime());
    trigger->AttackAllTargetsInRange();
    int hit = 0;
    for (const FakeTarget* t : targets) {
        // With no target hit twice, the sum below counts different targets, not repeated hits on
        // the same ones.
        EXPECT_LE(t->hits, 1);
        hit += t->hits;
    }
    EXPECT_EQ(hit, 50);
}

TEST_F(CombatTest, EveryMonsterThatSurvivesAStrikeSlowsThePlayerAndAKillDoesNot) {
    int raised = 0;
    // The event carries no count: it is raised once for each survivor, so three survivors in one
    // strike add three.
    trigger->OnHitSuccessful().Subscribe([&raised] { ++raised; });
    FakeTarget* killed = Target({-0.5f, 0.f});
    killed->survives = false;
    loop.RunFrame(Time::FixedDeltaTime());
    trigger->AttackAllTargetsInRange();
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(player->MovementModule()->IsSlowed());

    for (int i = 0; i < 3; ++i) Target({0.3f * static_cast<float>(i), 0.5f});
    loop.RunFrame(Time::FixedDeltaTime());
    trigger->AttackAllTargetsInRange();
    // The killed target still stands in the box and is struck again here, yet only the three
    // survivors add to the count.
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(player->MovementModule()->IsSlowed());
}

TEST_F(CombatTest, LeavingTheZoneClosesTheWeaponOnlyAtTheEndOfItsClosingAnimation) {
    FakeTarget* target = Target({0.5f, 0.f});
    // A zone the player stands in, then steps out of.
    MakeZone<FakeHuntingZone>(scenes, "Area", {0, 0}, "HuntingZone", {2.f, 2.f});
    loop.RunFrame(Time::FixedDeltaTime());
    // Two steps are needed: the first begins the contact, which reports nothing, and the second is
    // the stay that says the player is inside.
    loop.RunFrame(Time::FixedDeltaTime());
    ASSERT_TRUE(player->BattleModule()->IsInHuntingZone());
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(weapon->IsWeaponActivated());
    EXPECT_EQ(target->hits, 1);

    // The zone reaches 1 from the origin, so at 3 the player's body is clear of it and the next
    // step ends the contact.
    player->GetComponent<Rigidbody2D>()->SetPosition({3, 0});
    loop.RunFrame(Time::FixedDeltaTime());
    EXPECT_FALSE(player->BattleModule()->IsInHuntingZone());
    // Activated falls as soon as the player leaves, while the object stays shown and the attack
    // flag stays set until the closing clip's event. The three must not be taken for one state.
    EXPECT_FALSE(weapon->IsWeaponActivated());
    EXPECT_TRUE(Shown()) << "closing";
    EXPECT_TRUE(trigger->AttackFlag()) << "and still striking";
    EXPECT_TRUE(trigger->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Close"));

    RunFor(0.25);  // the closing clip is 0.2 s
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(trigger->AttackFlag());
    const int hits = target->hits;
    RunFor(1.5);
    EXPECT_EQ(target->hits, hits) << "no strikes once closed";
}

TEST_F(CombatTest, ComingBackWhileClosingOpensAgainWithTheSameStrikes) {
    FakeTarget* target = Target({0.5f, 0.f});
    player->BattleModule()->HandleOnTriggerHuntingZone(true);
    RunFor(0.3);
    // The handle is kept to tell a routine that ran on from a new one with the same timing.
    const Engine::RoutineHandle strikes = trigger->AttackRoutine();
    player->BattleModule()->HandleOnTriggerHuntingZone(false);
    RunFor(0.1);
    player->BattleModule()->HandleOnTriggerHuntingZone(true);
    EXPECT_EQ(trigger->AttackRoutine(), strikes) << "no second strike routine";
    EXPECT_EQ(target->hits, 1) << "no extra strike on coming back";
    // The closing began at 0.3 s and would have ended by 0.5 s, so a closing that was not called
    // off would have hidden the weapon by now. The same wait passes 0.6 s, when the first
    // opening's second strike is due.
    RunFor(0.25);
    EXPECT_TRUE(Shown()) << "the closing's event never came";
    EXPECT_TRUE(trigger->Animator()->GetCurrentAnimatorStateInfo(0).IsTag("Attack") ||
                trigger->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(target->hits, 2) << "the cadence of the first opening";
}

TEST_F(CombatTest, TheWeaponPointsWithTheStickOnlyInsideAZoneAndKeepsItsLastPose) {
    struct Case {
        const char* name;
        Vector2 stick;
        bool inZone;
        float angle;  // degrees, 0..360
        float scaleSign;
    };
    // Pointing left is mirrored and turned half a turn more, so the blade stays upright.
    const Case cases[] = {
        {"right", {1, 0}, true, 0.f, 1.f},
        {"up", {0, 1}, true, 90.f, 1.f},
        {"up and left", {-1, 1}, true, 315.f, -1.f},
        {"left", {-1, 0}, true, 0.f, -1.f},
        {"released keeps the pose", {0, 0}, true, 0.f, -1.f},
        {"down and right", {1, -1}, true, 315.f, 1.f},
        {"outside a zone nothing turns", {0, 1}, false, 315.f, 1.f},
    };
    // The cases run in order on one weapon, and two of them rest on the pose before them: the
    // released stick keeps what left gave, and the last keeps what down and right gave. Up and
    // left is 135 degrees, plus the half turn for the mirrored side 315; left is 180 plus 180,
    // which reads as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->BattleModule()->HandleOnTriggerHuntingZone(c.inZone);
        joystick->SetScriptedDirection(c.stick);
        player->BattleModule()->Tick();
        EXPECT_NEAR(weapon->Transform()->Rotation().EulerAngles().z, c.angle, 1e-3f);
        // Only the sign is compared, so the test holds whatever size the template gives the
        // weapon.
        EXPECT_EQ(weapon->Transform()->LocalScale().x > 0 ? 1.f : -1.f, c.scaleSign);
    }
}

// A weapon that its template turns keeps that turn on top of every aim, and the player's start
// turns it back to it.
TEST_F(CombatTest, AWeaponTurnedOnItsTemplateAimsWithItsTurnOnTopAndStartsFromIt) {
    weapon->Transform()->SetLocalRotation(Quaternion::Euler(0.f, 0.f, 30.f));
    // A module of its own, built after the weapon is turned, so that the 30 degrees are already
    // there when it first sees the weapon.
    PlayerBattleModule battle(joystick, player->Transform(), weapon);
    battle.HandleOnTriggerHuntingZone(true);
    struct Case {
        Vector2 stick;
        float angle;  // degrees, 0..360
    };
    // The template's 30 degrees are added last: up gives 90 + 30 = 120, left gives 180 + 180 + 30
    // = 390, which reads as 30, and down and right gives -45 + 30 = -15, which reads as 345.
    for (const Case& c : {Case{{1, 0}, 30.f}, Case{{0, 1}, 120.f}, Case{{-1, 0}, 30.f}, Case{{1, -1}, 345.f}}) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
        joystick->SetScriptedDirection(c.stick);
        battle.Tick();
        EXPECT_NEAR(weapon->Transform()->Rotation().EulerAngles().z, c.angle, 1e-3f);
    }
    // The last aim left the weapon at 345 degrees, so finding 30 afterwards shows that Initialize
    // turned it back.
    battle.Initialize();
    EXPECT_NEAR(weapon->Transform()->LocalRotation().EulerAngles().z, 30.f, 1e-3f);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace CreatureTest
