#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Creatures/IPlayer.h"
#include "Items/Factory.h"
#include "Items/IItemFactory.h"
#include "StageFixture.h"
#include "Stages/CameraController.h"
#include "Stages/StageController.h"

namespace {

// Shared by the hooks of every recording stage and cleared only in SetUp. A test that registers
// several stages gathers the steps of all of them, so compare the whole list only where one stage
// is registered.
std::vector<std::string> g_steps;

// The item factory the recording stage hands round: the controllers only keep it.
class UnusedItemFactory : public IItemFactory, public Factory {
public:
    const ::ItemDataSO* ItemDataSO() const override { return nullptr; }
    void SetItemDataSO(const ::ItemDataSO*) override {}
    IItem* GetItem(const std::string&, int, Engine::Vector3, bool) override { return nullptr; }
    void ReturnItem(IItem*) override {}
};

// A player as the village announces it; the hunting zones only keep it.
class StandInPlayer : public Engine::Component, public IPlayer {
public:
    ECreatureType CreatureType() const override { return ECreatureType::Player; }
    // The qualifier matters: a plain Transform() here would call this override again without end.
    Engine::Transform* Transform() const override { return Component::Transform(); }
    IItemReceiver* PlayerInventoryModule() const override { return nullptr; }
    float PaymentDelay() const override { return 0.f; }
};

// Stands in for the factories that are not part of the stage yet: it records the order of
// the factory steps and places a player for the camera.
class RecordingStage : public StageController {
public:
    // Set this before RegisterReference if the test needs a player; left null, the player hook
    // returns null.
    Engine::Transform* playerTransform = nullptr;
    UnusedItemFactory factory;
    // Points into this same object, so it stays valid exactly as long as the stage does.
    IItemFactory* itemFactory = &factory;
    // Stays null until the player hook runs, then shows which factory registration passed on.
    IItemFactory* handedToPlayerFactory = nullptr;

protected:
    IItemFactory* CreateItemFactory() override {
        g_steps.push_back("item factory");
        return itemFactory;
    }
    Engine::Transform* CreatePlayerFactory(Engine::Joystick*, IItemFactory* factory) override {
        g_steps.push_back("player factory");
        handedToPlayerFactory = factory;
        return playerTransform;
    }
    void CreateCreatureFactories(IItemFactory*) override { g_steps.push_back("creature factories"); }
};

class StageControllerTest : public StageFixture {
protected:
    void SetUp() override {
        // The base creates the game manager that record() reads through, so it has to run first.
        StageFixture::SetUp();
        g_steps.clear();
    }
    // Returns a reference, so assigning a fresh SaveRecord to it resets the game's live record,
    // not a copy.
    SaveRecord& record() { return game->SaveRecord(); }

    // A stage root with its four controllers, as the stage scene sets it up.
    RecordingStage* MakeStage(int level) {
        // The stage is only wired here, not registered, so a test can still change its fields and
        // lists. Nothing removes a stage made by an earlier call, so in a loop the old ones remain
        // in the scene.
        Engine::GameObject* root = scenes.CreateGameObject("Stage");
        auto* stage = root->AddComponent<RecordingStage>();
        StageReferences& refs = stage->DefaultSettings().stageReferences;
        refs.CreatureController =
            scenes.CreateGameObject("Creatures", root->Transform())->AddComponent<CreatureController>();
        refs.BuildingController =
            scenes.CreateGameObject("Buildings", root->Transform())->AddComponent<BuildingController>();
        refs.HuntingZoneController =
            scenes.CreateGameObject("HuntingZones", root->Transform())->AddComponent<HuntingZoneController>();
        refs.VillageZoneController =
            scenes.CreateGameObject("Village", root->Transform())->AddComponent<VillageZoneController>();
        stage->CustomSettings().StageLevel = level;
        return stage;
    }
    void Start(StageController* stage) {
        stage->RegisterReference(nullptr);
        stage->Initialize();
    }
};

TEST_F(StageControllerTest, TheStageLevelGoesIntoTheRecordAndALevelTwoStageOpensTheUpgradeZone) {
    struct Case {
        int level;
        bool triggerBefore;
        bool triggerAfter;
    };
    // Level 2 alone turns the trigger on: level 3 leaves it false. The last case shows that a
    // level 1 stage does not clear a trigger that was already true.
    for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{2, true, true}, Case{3, false, false},
                         Case{1, true, true}}) {
        record() = SaveRecord{};
        record().UpgradeZoneTrigger = c.triggerBefore;
        MakeStage(c.level)->RegisterReference(nullptr);
        EXPECT_EQ(record().CurrentStageLevel, c.level);
        EXPECT_EQ(record().UpgradeZoneTrigger, c.triggerAfter) << "level " << c.level;
    }
}

TEST_F(StageControllerTest, FirstVisitFlagsAreSetOnTheFirstStartAndKeptOnTheNext) {
    struct Case {
        int level;
        bool firstBefore, secondBefore;
        bool firstAfter, secondAfter;
    };
    // Levels 1 and 2 each set their own flag and leave the other as it was: level 2 with the first
    // flag already true ends with both true. Level 3 sets neither.
    for (const Case c :
         {Case{1, false, false, true, false}, Case{2, false, false, false, true}, Case{2, true, false, true, true},
          Case{1, true, true, true, true}, Case{3, false, false, false, false}}) {
        record() = SaveRecord{};
        record().first_CurrentStage = c.firstBefore;
        record().second_CurrentStage = c.secondBefore;
        Start(MakeStage(c.level));
        EXPECT_EQ(record().first_CurrentStage, c.firstAfter) << "level " << c.level;
        EXPECT_EQ(record().second_CurrentStage, c.secondAfter) << "level " << c.level;
    }

    // Two starts of a level-1 stage on one record: the second changes nothing.
    record() = SaveRecord{};
    Start(MakeStage(1));
    // A copy by value; a reference would follow the second start and make the comparison below
    // meaningless.
    const SaveRecord afterFirst = record();
    Start(MakeStage(1));
    EXPECT_TRUE(record().first_CurrentStage);
    EXPECT_EQ(record().second_CurrentStage, afterFirst.second_CurrentStage);
}

TEST_F(StageControllerTest, TheItemFactoryComesFirstAndThePlayerGoesToTheCamera) {
    Engine::GameObject* cameraObject = scenes.CreateGameObject("Main Camera");
    cameraObject->Transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<CameraController>();
    Engine::Transform* player = scenes.CreateGameObject("Player")->Transform();
    player->SetPosition({4, 4, 0});

    RecordingStage* stage = MakeStage(1);
    stage->playerTransform = player;
    stage->RegisterReference(nullptr);

    // Comparing the whole list checks the order and also that each hook ran exactly once.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"item factory", "player factory", "creature factories"}));
    EXPECT_EQ(stage->handedToPlayerFactory, stage->itemFactory);
    // 240 frames of 1/60 s give the camera four seconds to move from x 0 to within 0.001 of the
    // player's x 4. Its z must still be the -10 it began with.
    for (int i = 0; i < 240; ++i) loop.RunFrame(1.f / 60.f);
    EXPECT_NEAR(camera->Transform()->Position().x, 4.f, 1e-3f) << "the camera follows the player it was handed";
    EXPECT_EQ(camera->Transform()->Position().z, -10.f);
}

TEST_F(StageControllerTest, TheBuildingsAreBuiltDuringRegistration) {
    RecordingStage* stage = MakeStage(1);
    // Both the spawn point and the template must be in place before registration. The template's
    // root sits at (7, 7, 0), so finding the desk at (1, 2, 0) proves it was moved to the point.
    stage->BuildingController()->buildingSpawnData.ManagementDeskSpawner = SpawnPoint("DeskPoint", {1, 2, 0});
    levels.ManagementDesk = Template("Desk");
    stage->RegisterReference(nullptr);
    // An assertion that stops the test, since the next line indexes the first element.
    ASSERT_EQ(stage->BuildingController()->SpawnedBuildings().size(), 1u);
    EXPECT_EQ(stage->BuildingController()->SpawnedBuildings()[0]->Transform()->Position(), Engine::Vector3(1, 2, 0));
}

TEST_F(StageControllerTest, TheVillagesPlayerReachesTheHuntingZonesThroughItsEvent) {
    RecordingStage* stage = MakeStage(1);
    stage->RegisterReference(nullptr);
    Engine::GameObject* playerObject = scenes.CreateGameObject("Player");
    // Kept as the interface pointer because that is what the event carries and what the zones are
    // compared with.
    IPlayer* player = playerObject->AddComponent<StandInPlayer>();

    EXPECT_EQ(stage->HuntingZoneController()->Player(), nullptr) << "no player at registration";
    stage->VillageZoneController()->OnRegisterPlayer.Invoke(player, true);
    EXPECT_EQ(stage->HuntingZoneController()->Player(), player);
    stage->VillageZoneController()->OnRegisterPlayer.Invoke(player, false);
    EXPECT_EQ(stage->HuntingZoneController()->Player(), nullptr);

    // A player that goes without announcing it (its stage was left) is not kept dangling.
    stage->VillageZoneController()->OnRegisterPlayer.Invoke(player, true);
    // From here on player points at a destroyed component, so it must not be used again.
    scenes.DestroyImmediate(playerObject);
    EXPECT_EQ(stage->HuntingZoneController()->Player(), nullptr);
}

TEST_F(StageControllerTest, TheUnlockListPointsTheRecordAtTheFirstZoneStillToOpen) {
    using S = EActiveStatus;
    struct Case {
        std::vector<S> statuses;
        int savedIndex;
        int expectedIndex;
    };
    // Worked out afresh at every start, whatever an older save held.
    const std::vector<Case> cases{
        {{S::Active, S::Active, S::Lock}, 0, 2},
        {{S::Active, S::Standby, S::Lock}, 0, 1},
        {{S::Lock, S::Lock}, 0, 0},
        {{S::Active, S::Active}, 0, 2},  // everything open: past the end
        {{S::Active, S::Lock, S::Lock, S::Lock, S::Lock}, 3, 1},
        {{S::Active, S::Active, S::Active, S::Lock}, 1, 3},
    };
    // The expected index is that of the first entry that is not Active, so Standby counts as still
    // to open: Active, Standby, Lock gives 1. The saved index has no influence in either
    // direction: a saved 3 drops to 1, and a saved 1 rises to 3.
    for (const Case& c : cases) {
        record() = SaveRecord{};
        record().ActiveStatusSettingIndex = c.savedIndex;
        RecordingStage* stage = MakeStage(1);
        for (S status : c.statuses) {
            ActiveStatusSettings entry;
            entry.ZoneObject = scenes.CreateGameObject("Zone");  // carries no unlock zone: skipped, still counted
            entry.InitialActiveStatus = status;
            entry.RequiredGoldCountForUnlock = 50;
            // The list has to be filled before RegisterReference, which is where the index is
            // worked out.
            stage->CustomSettings().activeStatusSettings.push_back(entry);
        }
        stage->RegisterReference(nullptr);
        EXPECT_EQ(record().ActiveStatusSettingIndex, c.expectedIndex)
            << "saved " << c.savedIndex << ", " << c.statuses.size() << " entries";
    }
}

}  // namespace
