// The tutorial on the shipped first stage: the hand points at the named places of the stage's
// buildings and hunting zones, at a zone's unlock pad while it is locked, and moves on when a
// zone opens.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Buildings/BuildingZone.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Buildings/ZonePlaces.h"
#include "Stages/BuildingController.h"
#include "Stages/StageController.h"
#include "Support/FirstStage.h"
#include "UI/Tutorial/TutorialHand.h"
#include "UI/Tutorial/TutorialMoudle.h"
#include "UI/TutorialReports.h"

namespace {

using State = TutorialProcessState;

// Runs the whole first stage from a save written beforehand. The tests compare the hand's target
// with places looked up on the stage's own zones, so moving a building in the content does not
// break them.
class TutorialOnStage : public ::testing::Test {
protected:
    void SetUp() override {
        // A player who has read the introduction: the steps are up from the first frame.
        SaveRecord record;
        record.third_tutorial_tap = true;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before the stage below is built on that folder.
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready()) << (stage->errors.empty() ? "" : stage->errors.front());
        module = stage->scenes->FindObjectOfType<TutorialMoudle>(true);
        hand = stage->scenes->FindObjectOfType<TutorialHand>(true);
        ASSERT_TRUE(module && hand);
    }
    // Looks a building up by its key; an unknown key gives null.
    const Engine::GameObject* Zone(const std::string& key) {
        const auto* buildings = GameManager::Instance()->stageController->BuildingController();
        const auto it = buildings->Buildings().find(key);
        return it == buildings->Buildings().end() ? nullptr : it->second->GameObject();
    }
    // ASSERT cannot be used in a function that returns a value, so a missing place is recorded as
    // a failure here and the origin is returned to let the test go on.
    Engine::Vector3 Place(const std::string& key, std::string_view place) {
        const Engine::GameObject* zone = Zone(key);
        auto at = zone ? ZonePlaces::Find(*zone, place) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << key << "/" << place;
        return at.value_or(Engine::Vector3{});
    }

    // Declared before the stage, so that the folder is removed after the stage has gone.
    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
    TutorialMoudle* module = nullptr;
    TutorialHand* hand = nullptr;
};

TEST_F(TutorialOnStage, TheHandPointsAtTheStepsPlaceAndAtTheUnlockPadWhileTheZoneIsLocked) {
    ASSERT_EQ(module->CurrentStep(), 0);
    EXPECT_EQ(hand->Target(), Place("KitchenA_A", ZonePlaces::Unlock));

    // Reported in step order, these four events complete steps 0 to 3.
    for (State s :
         {State::UnlockProduceA, State::UnlockHuntingA, State::UnlockFirstKillApple, State::UnlockFirstProduct})
        TutorialReports::ComplateThing(s);
    ASSERT_EQ(module->CurrentStep(), 4) << "stock the stand";
    const Engine::GameObject* stand = Zone("StandA_A");
    ASSERT_NE(stand, nullptr);
    UnlockZoneModule* pad = stand->GetComponentInChildren<UnlockZoneModule>(true);
    ASSERT_NE(pad, nullptr);
    // The stand has to be locked at this point, or the hand would have no reason to point at its
    // pad.
    ASSERT_NE(pad->ActiveStatus(), EActiveStatus::Active);
    EXPECT_EQ(hand->Target(), Place("StandA_A", ZonePlaces::Unlock)) << "the stand is locked: its pad first";

    pad->SetCurrentState(EActiveStatus::Active);  // the stand opens (and reports it)
    // Opening the stand is not the event this step waits for: the step stays at 4 and the hand
    // alone moves, from the pad to the trading place.
    EXPECT_EQ(module->CurrentStep(), 4);
    EXPECT_EQ(hand->Target(), Place("StandA_A", ZonePlaces::PlayerTrade)) << "open: where the cans go";

    TutorialReports::ComplateThing(State::UnlockFirstPlacePorduce);
    EXPECT_EQ(hand->Target(), Place("ManagementDesk", ZonePlaces::Payment)) << "the desk has no pad: always open";
}

}  // namespace
