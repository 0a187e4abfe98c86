// The next-goal hand on the shipped first stage, once the tutorial is done: what it points at
// for the saved game it finds, and how it keeps out of the way of a player who is busy.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Buildings/BuildingZone.h"
#include "Buildings/ZonePlaces.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/StageController.h"
#include "Support/FirstStage.h"
#include "UI/Tutorial/NextGoalPointer.h"
#include "UI/Tutorial/TutorialHand.h"

namespace {

// Writes a save file for each case, builds the first stage on it, lets game time pass and then
// reads what the next-goal pointer aims at, whether it shows and, if not, the reason it gives.
// Start has to run before the other helpers, because it fills in the stage and goal they use.
// Calling it again replaces the stage, so one test can go through several saves. Target reduces
// the aim to a short string for comparing, while Place looks up a world position to put the player
// on.
class NextGoal : public ::testing::Test {
protected:
    void Start(const std::function<void(SaveRecord&)>& edit) {
        SaveRecord record;
        record.Gold = 200;
        record.CurrentPlayerLevel = 1;
        record.third_tutorial_tap = true;
        record.InitialTutorialClear = true;
        // Runs after the defaults above, so a case can override them, as the tutorial test does by
        // setting InitialTutorialClear back to false.
        edit(record);
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        // The old stage is destroyed before the next is built. Assigning straight away would
        // construct the second while the first still lived, and both are reached through the one
        // GameManager::Instance(). From here until the search below, goal points at nothing
        // usable.
        stage.reset();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready()) << (stage->errors.empty() ? "" : stage->errors.front());
        goal = stage->scenes->FindObjectOfType<NextGoalPointer>(true);
        ASSERT_NE(goal, nullptr);
    }
    void RunFor(double seconds) {
        // Measured in game time, not frames: the loop ends with the first frame that reaches the
        // limit, so it may run over by part of a frame.
        const double until = Engine::Time::Now() + seconds;
        while (Engine::Time::Now() < until) stage->Frame();
    }
    // "KEY/place" of what the hand points at, "" for nothing.
    std::string Target() const {
        const Engine::GameObject* zone = goal->TargetZone();
        if (!zone) return "";
        std::string key;
        if (const auto* building = zone->GetComponent<BuildingZone>()) key = building->BuildingKey();
        if (const auto* ground = zone->GetComponent<HuntingZone>()) key = ground->HuntingZoneKey();
        return key + "/" + std::string(goal->TargetPlace());
    }
    Engine::Vector3 Place(const std::string& key, std::string_view place) {
        const StageController* root = GameManager::Instance()->stageController.Get();
        const Engine::GameObject* zone = nullptr;
        // The key is tried among the buildings and then among the hunting zones. A key in neither
        // leaves zone null, which fails the expectation below and returns the zero vector, so the
        // test goes on.
        if (const auto b = root->BuildingController()->Buildings().find(key); b != root->BuildingController()->Buildings().end())
            zone = b->second->GameObject();
        if (const auto h = root->HuntingZoneController()->HuntingZones().find(key);
            h != root->HuntingZoneController()->HuntingZones().end())
            zone = h->second->GameObject();
        const auto at = zone ? ZonePlaces::Find(*zone, place) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << key << "/" << place;
        return at.value_or(Engine::Vector3{});
    }

    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
    NextGoalPointer* goal = nullptr;
};

// Opens the kitchen, the stand and the meadow together, so that KitchenA_A's pad is no longer the
// one on offer and the gold decides between the next pad and a quest.
void AppleTrade(SaveRecord& r) {
    r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
    r.BuildingActiveStatuses["StandA_A"] = EActiveStatus::Active;
    r.HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active;
}

TEST_F(NextGoal, ItPointsAtThePadOnOfferWhileTheGoldCoversItElseAtWhatTheQuestAsks) {
    struct Case {
        const char* name;
        std::function<void(SaveRecord&)> save;
        const char* target;
    };
    const Case cases[] = {
        {"a new game past the tutorial: the first pad", [](SaveRecord&) {}, "KitchenA_A/unlock"},
        {"the apple trade open, gold for the orange meadow",
         [](SaveRecord& r) {
             AppleTrade(r);
             // 150 is enough for the HuntingZone_B pad to be the target; the 30 in the later cases
             // is not, and the quests take over.
             r.Gold = 150;
         },
         "HuntingZone_B/unlock"},
        {"the gold short: the first quest still to do is a hunt",
         [](SaveRecord& r) {
             AppleTrade(r);
             r.Gold = 30;
         },
         "HuntingZone_A/centre"},
        {"the hunt done: cook",
         [](SaveRecord& r) {
             AppleTrade(r);
             r.Gold = 30;
             // Entry 1 at a count of 5 finishes the hunt, so the aim moves to the kitchen; adding
             // entry 2 at 5 below moves it on to the stand.
             r.QuestCurrentGoalCounts[1] = {{1, 5}};
         },
         "KitchenA_A/playerTrade"},
        {"the cooking done too: sell at the stand",
         [](SaveRecord& r) {
             AppleTrade(r);
             r.Gold = 30;
             r.QuestCurrentGoalCounts[1] = {{1, 5}, {2, 5}};
         },
         "StandA_A/playerTrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.save);
        // Long enough for a target to be chosen but shorter than the calm wait, so target and
        // visibility are checked apart.
        RunFor(0.3);
        EXPECT_EQ(Target(), c.target);
        EXPECT_FALSE(goal->Shown()) << "it waits for a moment of calm";
        RunFor(goal->calmSeconds + 0.1);
        EXPECT_TRUE(goal->Shown()) << goal->HiddenFor();
        ASSERT_NE(goal->hand.Get(), nullptr);
        EXPECT_EQ(goal->hand->Target(), goal->TargetPoint());
    }
}

TEST_F(NextGoal, WhileTheTutorialRunsOnlyTheTutorialsHandShows) {
    Start([](SaveRecord& r) { r.InitialTutorialClear = false; });
    RunFor(2.0);
    EXPECT_FALSE(goal->Shown());
    EXPECT_EQ(goal->HiddenFor(), "tutorial");
}

TEST_F(NextGoal, ItKeepsOutOfTheWayWhileThePlayerIsBusyAndComesBackAfter) {
    Start([](SaveRecord& r) {
        AppleTrade(r);
        // Too little for the next pad, so the goal is the meadow's centre, a place the player can
        // walk to and hunt in.
        r.Gold = 30;
    });
    RunFor(goal->calmSeconds + 0.5);
    ASSERT_EQ(Target(), "HuntingZone_A/centre");
    ASSERT_TRUE(goal->Shown());
    Engine::Transform* player = stage->player->Transform();

    // Walking straight at it.
    const Engine::Vector3 ground = goal->TargetPoint();
    // Cut down to two dimensions first, so that a difference in depth does not shorten the
    // direction.
    const Engine::Vector2 way = (Engine::Vector2(ground) - Engine::Vector2(player->Position())).Normalized();
    stage->joystick->SetScriptedDirection(way);
    RunFor(0.3);
    EXPECT_FALSE(goal->Shown());
    EXPECT_EQ(goal->HiddenFor(), "on the way");
    // Walking away from it is not: it shows the way back after a moment.
    stage->joystick->SetScriptedDirection(way * -1.f);
    // The scripted direction holds until it is replaced, so the player keeps walking away for the
    // whole calm wait.
    RunFor(goal->calmSeconds + 0.2);
    EXPECT_TRUE(goal->Shown()) << goal->HiddenFor();
    // Steering stops here, so in the next cases only the player's position can hide the hand.
    stage->joystick->SetScriptedDirection({0.f, 0.f});

    // Standing on a trade pad, and serving at the desk.
    for (auto [key, place, why] : {std::tuple{"KitchenA_A", ZonePlaces::PlayerTrade, "trading"},
                                   {"ManagementDesk", ZonePlaces::Payment, "serving"}}) {
        SCOPED_TRACE(why);
        player->SetPosition(Place(key, place));
        RunFor(0.2);
        EXPECT_FALSE(goal->Shown());
        EXPECT_EQ(goal->HiddenFor(), why);
    }

    // Hunting in the meadow with monsters about.
    player->SetPosition(ground);
    RunFor(0.5);
    EXPECT_FALSE(goal->Shown());
    EXPECT_EQ(goal->HiddenFor(), "hunting");

    // Back on open ground, standing: it comes back.
    player->SetPosition({4, 0, 0});
    RunFor(goal->calmSeconds + 0.2);
    EXPECT_TRUE(goal->Shown()) << goal->HiddenFor();
}

}  // namespace
