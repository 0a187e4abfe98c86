// Monsters: health by stage level, surviving and killing hits, the flash, the hit pause and
// slow-down, detection of the player by the first unit only, fleeing, and patrolling.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Creatures/MonsterHealthModule.h"
#include "MonsterFixture.h"

namespace CreatureTest {
namespace {

using MonsterTest = MonsterFixture;
using MoveMentModles::MonsterMovementModule;

// Health comes from the stage level and the material together: B gets 190 at levels 1 and 2, C
// gets 280 at level 2 only, and every other pair in the table falls back to the data asset's
// value, levels 0 and 3 included.
TEST_F(MonsterTest, MaximumHealthFollowsTheStageLevelForOrangesAndKiwifruitOnly) {
    struct Case {
        int stageLevel;
        EMaterialType material;
        int expected;
    };
    // The data asset says 25.
    const Case cases[] = {
        {1, EMaterialType::A, 25}, {1, EMaterialType::B, 190}, {1, EMaterialType::C, 25},
        {2, EMaterialType::A, 25}, {2, EMaterialType::B, 190}, {2, EMaterialType::C, 280},
        {2, EMaterialType::D, 25}, {3, EMaterialType::B, 25},  {0, EMaterialType::C, 25},
    };
    Monster* monster = MakeMonster({0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.stageLevel << ", " << Engine::EnumToString(c.material));
        Record().CurrentStageLevel = c.stageLevel;
        // The level goes into the save record first, so that this Initialize can see it. One
        // monster serves all rows, so each row also shows that current health is refilled to the
        // new maximum, as from 25 to 190 in the second row. The null return callback is never
        // needed, since nothing dies here.
        monster->Initialize(c.material, {0, 0, 0}, nullptr);
        EXPECT_EQ(monster->HealthModule()->MaxHealth(), c.expected);
        EXPECT_EQ(monster->HealthModule()->CurrentHealth(), c.expected);
    }
}

TEST_F(MonsterTest, AHitThatLeavesNothingIsSurvivedAndTheNextOneKillsOnce) {
    // This must be set before MakeMonster, whose Initialize fills the health. Material A at level
    // 1 takes the data's value, so the monster starts with 10.
    monsterData.BaseHealth = 10;
    Record().CurrentStageLevel = 1;
    Monster* monster = MakeMonster({0, 0});
    EXPECT_TRUE(monster->TakeDamage(10));
    EXPECT_EQ(monster->HealthModule()->CurrentHealth(), 0);
    EXPECT_TRUE(monster->FlashModule()->IsFlashing());
    EXPECT_TRUE(monster->MovementModule()->HitTrigger());
    EXPECT_EQ(deaths, 0);

    // TakeDamage answers whether the monster survived. Health of exactly 0 still counted as alive,
    // so even 1 damage now kills, and the callback from MakeMonster counts the death and returns
    // the monster to its pool.
    EXPECT_FALSE(monster->TakeDamage(1));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(VolatileDataManager::Instance().Counters.monstersKilled, 1);
    EXPECT_FALSE(monster->GameObject()->ActiveSelf()) << "back in its pool";
    // A monster in its pool is out of the fight.
    EXPECT_FALSE(monster->TakeDamage(5));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(VolatileDataManager::Instance().Counters.monstersKilled, 1);
}

TEST_F(MonsterTest, AFlashTintsAllButTheShadowOnceAndRestoresEveryColour) {
    Monster* monster = MakeMonster({0, 0});
    Transform* sprite = monster->spriteTransform.Get();
    auto* shadow = sprite->Find("Shadow")->GameObject()->GetComponent<SpriteRenderer>();
    auto* body = sprite->Find("Body")->GameObject()->GetComponent<SpriteRenderer>();
    auto* eye = sprite->Find("Body/Eye")->GameObject()->GetComponent<SpriteRenderer>();
    const Color shadowColour = shadow->Color(), bodyColour = body->Color(), eyeColour = eye->Color();
    // Shadow, Body and Eye: the shadow is in the list although it is never tinted, and the eye is
    // found although it sits a level deeper, under the body.
    ASSERT_EQ(monster->FlashModule()->SpriteRenderers().size(), 3u);

    ASSERT_TRUE(monster->TakeDamage(1));
    EXPECT_EQ(body->Color(), Color::Red());
    EXPECT_EQ(eye->Color(), Color::Red());
    EXPECT_EQ(shadow->Color(), shadowColour);
    RunFor(0.06);
    // A second hit during the flash neither restarts nor lengthens it.
    ASSERT_TRUE(monster->TakeDamage(1));
    // The flash is now about 0.08 s old and must still show; the next run takes it past 0.1 s. Had
    // the second hit at 0.06 s restarted it, it would have lasted until 0.16 s and failed the
    // check below.
    RunFor(0.02);
    EXPECT_TRUE(monster->FlashModule()->IsFlashing());
    RunFor(0.03);
    EXPECT_FALSE(monster->FlashModule()->IsFlashing()) << "0.1 s after the first hit";
    EXPECT_EQ(body->Color(), bodyColour);
    EXPECT_EQ(eye->Color(), eyeColour);
    EXPECT_EQ(shadow->Color(), shadowColour);
}

TEST_F(MonsterTest, ASurvivedHitHoldsAPatrollingMonsterForAFrameThenSlowsItForHalfASecond) {
    Monster* monster = MakeMonster({0, 0});
    MonsterMovementModule* movement = monster->MovementModule();
    Frames(1);
    ASSERT_TRUE(movement->IsPatrolling());
    ASSERT_TRUE(monster->TakeDamage(1));
    // The strike comes between frames; the fixed steps before the next Tick do not move it.
    const Vector2 before = At(monster);
    // The hit only sets a trigger. This frame's Tick uses it up and starts the slow-down, which is
    // why the trigger is gone and the monster slowed although it has not moved yet.
    Frames(1);
    EXPECT_EQ(At(monster), before);
    EXPECT_FALSE(movement->HitTrigger());
    EXPECT_TRUE(movement->IsSlowed());
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 0.2f * monsterData.BaseMovementSpeed);

    RunFor(0.3);
    // A hit while slowed does not lengthen the slow-down.
    ASSERT_TRUE(monster->TakeDamage(1));
    // The second hit lands about 0.3 s into the slow-down. If it started a new half second, the
    // monster would still be slow at the last check, which comes shortly after the first half
    // second is over.
    Frames(1);
    RunFor(0.17);
    EXPECT_TRUE(movement->IsSlowed());
    RunFor(0.03);
    EXPECT_FALSE(movement->IsSlowed()) << "half a second after the first hit";
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), monsterData.BaseMovementSpeed);
}

// Starts with a patrolling monster and a player far out of its reach, so that each test decides by
// placing the player when detection happens.
class DetectionTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        monster = MakeMonster({0, 0});
        player = MakePlayer({50, 50, 0});
        Frames(1);
        movement = monster->MovementModule();
        ASSERT_FALSE(movement->IsFleeing());
    }
    // A point `distance` along the monster's detection sweep, `side` across it.
    Vector3 Ahead(float distance, float side = 0.f) const {
        // The direction and position are read at the moment of the call. A patrolling monster
        // turns and moves, so a point must be asked for just before it is used, not kept across
        // frames.
        const Vector2 d = movement->DetectionDirection();
        // The direction turned a quarter left: for {1, 0} it is {0, 1}, so a positive `side` lies
        // to the left of the sweep.
        const Vector2 across{-d.y, d.x};
        const Vector2 p = At(monster) + d * distance + across * side;
        return {p.x, p.y, 0};
    }
    void PlacePlayer(Vector3 at) { player->GetComponent<Rigidbody2D>()->SetPosition({at.x, at.y}); }

    Monster* monster = nullptr;
    Player* player = nullptr;
    MonsterMovementModule* movement = nullptr;
};

TEST_F(DetectionTest, TheSweepReachesTwoPastACircleOfFourBoxHeights) {
    ASSERT_FLOAT_EQ(movement->DetectionRadius(), 2.f);  // the box is 0.5 high
    struct Case {
        const char* name;
        float distance, side;
        bool detected;
    };
    // The circle has radius 2 and travels 2, so it reaches about 4 ahead and 2 to each side. The
    // player's own box adds a little, so the rows that must miss, 4.4 ahead and 2.6 aside, keep
    // some distance from those limits.
    const Case cases[] = {
        {"far ahead", 5.f, 0.f, false},
        {"just beyond the sweep's end", 4.4f, 0.f, false},
        {"at the end of the sweep", 3.8f, 0.f, true},
        {"ahead and aside", 2.f, 2.f, true},
        {"too far aside", 2.f, 2.6f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlacePlayer(Ahead(c.distance, c.side));
        Frames(1);
        EXPECT_EQ(movement->IsFleeing(), c.detected);
        if (movement->IsFleeing()) {
            // Back to patrolling for the next row.
            PlacePlayer({50, 50, 0});
            // A flight lasts three seconds, so 3.05 s sees it end. The monster has run some 6
            // units by then, which does no harm because the next row measures from its new place.
            RunFor(3.05);
            ASSERT_FALSE(movement->IsFleeing());
        }
    }
}

TEST_F(DetectionTest, OnlyTheFirstUnitTheSweepMeetsCounts) {
    // At 1.5 the guest is already inside the starting circle of radius 2, while the player at 3 is
    // met only as the circle travels. The guest is on the "Unit" layer, so the sweep stops at it.
    GameObject* guest = Guest({Ahead(1.5f).x, Ahead(1.5f).y});
    PlacePlayer(Ahead(3.f));
    Frames(3);
    EXPECT_FALSE(movement->IsFleeing()) << "the guest hides the player";
    EXPECT_EQ(movement->Target(), nullptr);

    guest->GetComponent<Rigidbody2D>()->SetPosition({-50, -50});
    Frames(1);
    EXPECT_TRUE(movement->IsFleeing());
    EXPECT_EQ(movement->Target(), player->Transform());
}

TEST_F(DetectionTest, AFleeingMonsterHopsAndRunsStraightAwayFromThePlayerAtDoubleSpeedForThreeSeconds) {
    // The 0.7 aside matters: a monster that merely reversed its sweep direction would be about 16
    // degrees off and fail the direction checks.
    const Vector3 from = Ahead(2.5f, 0.7f);
    PlacePlayer(from);
    Frames(1);
    ASSERT_TRUE(movement->IsFleeing());
    // Taken after the frame, because the monster may still take a patrol step before its Tick
    // decides to flee.
    const Vector2 away = (At(monster) - Vector2{from.x, from.y}).Normalized();
    EXPECT_NEAR(movement->MoveDirection().x, away.x, 1e-4f);
    EXPECT_NEAR(movement->MoveDirection().y, away.y, 1e-4f);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 2.f);
    EXPECT_TRUE(monster->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Jump"));

    // Out of sight it keeps running that way, without new decisions, until three seconds pass.
    PlacePlayer({50, 50, 0});
    const Vector2 start = At(monster);
    RunFor(2.9);
    EXPECT_TRUE(movement->IsFleeing());
    const Vector2 run = At(monster) - start;
    EXPECT_NEAR(run.Magnitude(), 2.f * 2.9f, 0.1f);
    // For unit vectors this allows a deviation of less than 3 degrees, so the path was straight as
    // well as long enough.
    EXPECT_GT(Vector2::Dot(run.Normalized(), away), 0.999f);
    RunFor(0.12);
    EXPECT_FALSE(movement->IsFleeing());
    EXPECT_TRUE(movement->IsPatrolling());
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 1.f);
}

TEST_F(DetectionTest, AHitWhileFleeingSlowsTheFlightToAFifthUntilTheSlowDownEnds) {
    PlacePlayer(Ahead(2.5f));
    Frames(1);
    ASSERT_TRUE(movement->IsFleeing());
    ASSERT_TRUE(monster->TakeDamage(1));
    // Lets the hold after the hit pass, so that the measured frames contain slowed movement only.
    Frames(1);
    const Vector2 start = At(monster);
    Frames(10);
    EXPECT_TRUE(movement->IsFleeing());
    // The slowed speed is a fifth of the base speed 1, not of the flight's 2: ten frames of 0.02 s
    // at 0.2 cover 0.04 units.
    EXPECT_NEAR((At(monster) - start).Magnitude(), 0.2f * 10 * Time::FixedDeltaTime(), 1e-4f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 2.f);
}

TEST_F(MonsterTest, APatrolAlternatesStraightLegsAndShortPausesAndTurnsBackAtWalls) {
    monsterData.BaseMovementSpeed = 1.5f;
    // A pen 6 wide around the monster.
    Wall({0, 3.2f}, {7, 0.4f});
    Wall({0, -3.2f}, {7, 0.4f});
    Wall({3.2f, 0}, {0.4f, 7});
    Wall({-3.2f, 0}, {0.4f, 7});
    Monster* monster = MakeMonster({0, 0});
    MonsterMovementModule* movement = monster->MovementModule();
    int pauses = 0, legs = 0;
    bool paused = false;
    double pauseStart = 0.0;
    Vector2 direction = movement->MoveDirection();
    for (int frame = 0; frame < 120 * 50; ++frame) {
        loop.RunFrame(Time::FixedDeltaTime());
        const Vector2 p = At(monster);
        // The walls' centres lie at 3.2 and they are 0.4 thick, so their inner faces are at 3. A
        // centre at or past that has gone into a wall.
        ASSERT_LT(std::fabs(p.x), 3.f);
        ASSERT_LT(std::fabs(p.y), 3.f);
        if (!movement->IsPatrolling() && !paused) {
            paused = true;
            pauseStart = Time::Now();
            ++pauses;
            EXPECT_FALSE(movement->IsMoving());
            EXPECT_TRUE(monster->StateMachine()->CurrentState() == monster->StateMachine()->CreatureIdleState());
        } else if (movement->IsPatrolling() && paused) {
            paused = false;
            const double length = Time::Now() - pauseStart;
            EXPECT_GE(length, 1.0 - 0.03);
            EXPECT_LE(length, 3.0 + 0.03);
        }
        const Vector2 d = movement->MoveDirection();
        // Counts turns made while patrolling, whether by decision or by reflection. The last
        // direction is also updated during pauses, so one change is never counted twice.
        if (movement->IsPatrolling() && (d - direction).Magnitude() > 1e-3f) ++legs;
        direction = d;
        EXPECT_NEAR(d.Magnitude(), 1.f, 1e-4f);
    }
    // About one decision in three seconds, three in ten of them pauses.
    EXPECT_GT(pauses, 6);
    // Legs of 3 s with three pauses of about 2 s in every ten give some 33 decisions in 120 s, so
    // about 10 pauses. The wide bounds leave room for chance.
    EXPECT_LT(pauses, 20);
    EXPECT_GT(legs, 30) << "new directions and reflections off the pen's walls";
}

// On open ground a patrolling monster decides every three seconds, three times in ten to
// pause, and its pauses last from one to three seconds, spread over the whole range.
TEST_F(MonsterTest, PatrolDecisionsComeEveryThreeSecondsAndPausesSpreadFromOneToThree) {
    Monster* monster = MakeMonster({0, 0});
    MonsterMovementModule* movement = monster->MovementModule();
    const double frame = Time::FixedDeltaTime();
    std::vector<double> legs, pauses;  // how long each lasted
    double since = Time::Now();
    bool paused = false;
    Vector2 direction = movement->MoveDirection();
    // This is a reading of the game clock, not a span counted from here.
    while (Time::Now() < 600.0) {
        loop.RunFrame(Time::FixedDeltaTime());
        const Vector2 d = movement->MoveDirection();
        const bool pausing = !movement->IsPatrolling();
        if (pausing != paused || (!pausing && (d - direction).Magnitude() > 1e-4f)) {
            (paused ? pauses : legs).push_back(Time::Now() - since);
            since = Time::Now();
        }
        // Updated only after the span is filed above: until then `paused` still tells what the
        // monster was doing in the span that just ended.
        paused = pausing;
        direction = d;
    }
    // Around 167 legs and 50 pauses are expected in 600 s. These checks stop the test on too small
    // a sample, which also keeps the ratio from dividing by zero and the minimum and maximum below
    // from reading an empty list.
    ASSERT_GE(legs.size(), 100u);
    ASSERT_GE(pauses.size(), 20u);
    for (double leg : legs) EXPECT_NEAR(leg, 3.0, 1.5 * frame);
    // Every leg ends in a decision; three in ten decisions are pauses.
    EXPECT_NEAR(static_cast<double>(pauses.size()) / static_cast<double>(legs.size()), 0.3, 0.1);
    for (double pause : pauses) {
        EXPECT_GE(pause, 1.0 - frame);
        EXPECT_LE(pause, 3.0 + frame);
    }
    // Each end band is 0.3 s of a 2 s range, or 15 percent, so with about 50 evenly spread pauses
    // it is very unlikely that none falls into it.
    EXPECT_LT(*std::min_element(pauses.begin(), pauses.end()), 1.3) << "pauses reach down to a second";
    EXPECT_GT(*std::max_element(pauses.begin(), pauses.end()), 2.7) << "and up to three";
}

}  // namespace
}  // namespace CreatureTest
