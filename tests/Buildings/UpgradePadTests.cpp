// The upgrade pads of the shipped first stage: standing on one opens the upgrade panel on its
// building, its buttons buy the next level once, stepping off closes it; a locked kitchen's
// pad is not there to stand on; what was bought is there after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Buildings/Kitchen.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Stats/KitchenStatsModule.h"
#include "Buildings/Upgrade/UpgradeZone.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Stages/BuildingController.h"
#include "Stages/StageController.h"
#include "Support/FirstStage.h"
#include "UI/Upgrade/UI_Panel_BuildingEnhancement.h"

namespace {

constexpr float Frame = 1.f / 60.f;

// Plays the first stage on a save written to a temporary folder. Start writes the save and brings
// the stage up, StandAt puts the player on a pad, and RunFor lets the frames go by in which the
// panel reacts. Quit followed by Restart brings up a second stage on the same folder.
class UpgradePad : public ::testing::Test {
protected:
    void TearDown() override { stage.reset(); }

    // A run on a save where the apple kitchen is open, with this much gold and red gems.
    void Start(int gold, int redGems, const std::function<void(SaveRecord&)>& edit = nullptr) {
        SaveRecord record;
        record.Gold = gold;
        record.RedGem = redGems;
        record.InitialTutorialClear = true;
        record.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
        // Runs after the defaults are set, so a test can override any of them, for example to lock
        // the kitchen again.
        if (edit) edit(record);
        // The temporary stream is closed at the end of the statement, before Restart loads the
        // save.
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        Restart();
    }
    void Restart() {
        // The old stage goes first; make_unique alone would build the new one while the old one
        // and its shared managers were still alive.
        stage.reset();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready());
    }
    // Quitting is raised while the stage still stands, so whatever listens for it can run before
    // the objects are gone.
    void Quit() {
        Engine::Application::RaiseQuit();
        stage.reset();
    }
    void RunFor(double seconds) {
        // The tiny allowance absorbs rounding in the summed frame times, which could otherwise add
        // one frame too many.
        const double until = Engine::Time::Now() + seconds - 1e-9;
        while (Engine::Time::Now() < until) stage->Frame(Frame);
    }
    // The player stands at the named place of a building.
    void StandAt(const std::string& key, std::string_view place) {
        // The building is used without a null check, so key has to name a BuildingZone of the
        // stage; a missing place only fails the test.
        const auto at = ZonePlaces::Find(*Building<BuildingZone>(key)->GameObject(), place);
        ASSERT_TRUE(at.has_value()) << key << "/" << place;
        // The body is set down on the spot instead of walking there, so no other pad is crossed on
        // the way.
        stage->player->GetComponent<Engine::Rigidbody2D>()->SetPosition({at->x, at->y});
    }
    // Gives null both for an unknown key and for a building that is not a T.
    template <class T>
    T* Building(const std::string& key) {
        auto* root = stage->scenes->FindObjectOfType<StageController>();
        const auto& all = root->BuildingController()->Buildings();
        const auto found = all.find(key);
        return found == all.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }
    static UI_Panel_BuildingEnhancement* Panel() { return UI_Panel_BuildingEnhancement::Find(); }
    static std::string Shown(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : "(none)"; }
    // Reads the live record of the running game, so it may only be used while a stage is up.
    SaveRecord& Record() { return GameManager::InstanceIfAny()->SaveRecord(); }

    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
};

// The pad waits before it opens: the panel is still shut after 0.2 s and open after 0.6 s in all.
// Stepping off closes it within 0.2 s.
TEST_F(UpgradePad, StandingOnAKitchensPadOpensItsPanelAndSteppingOffClosesIt) {
    Start(300, 2);
    UI_Panel_BuildingEnhancement* panel = Panel();
    ASSERT_NE(panel, nullptr);
    RunFor(0.5);
    EXPECT_FALSE(panel->IsOpen());

    StandAt("KitchenA_A", ZonePlaces::Upgrade);
    RunFor(0.2);
    EXPECT_FALSE(panel->IsOpen()) << "a player passing over the pad does not open it";
    RunFor(0.4);
    ASSERT_TRUE(panel->IsOpen());
    const auto* kitchen = Building<Kitchen>("KitchenA_A");
    EXPECT_TRUE(panel->Shows(*kitchen->StatsModule()));
    EXPECT_EQ(Shown(panel->titleText), "Apple kitchen");
    EXPECT_EQ(Shown(panel->levelText), "Lv 1");
    // Level now and level after buying; the same 26 and 1.6 s are checked on the kitchen itself
    // once the upgrades are bought.
    EXPECT_EQ(Shown(panel->option1.valueText), "20  \u2192  26");
    EXPECT_EQ(Shown(panel->option1.upgradeButtonText), "<sprite=0> 80");
    EXPECT_EQ(Shown(panel->option2.valueText), "2.0 s  \u2192  1.6 s");
    EXPECT_EQ(Shown(panel->option2.upgradeButtonText), "<sprite=4> 1");
    EXPECT_EQ(Shown(panel->balanceText), "<sprite=0> 300     <sprite=4> 2");

    stage->player->GetComponent<Engine::Rigidbody2D>()->SetPosition({0, 0});  // off the pad
    RunFor(0.2);
    EXPECT_FALSE(panel->IsOpen());
}

// The purse covers one level of each kind: 100 gold less 80 leaves 20, and the single red gem pays
// for the speed. Each second tap has to be refused and cost nothing.
TEST_F(UpgradePad, ItsButtonsBuyEachLevelOnceAndTheKitchenCooksFaster) {
    Start(100, 1);
    StandAt("KitchenA_A", ZonePlaces::Upgrade);
    RunFor(0.8);
    UI_Panel_BuildingEnhancement* panel = Panel();
    ASSERT_TRUE(panel->IsOpen());
    Engine::Button* storage = panel->option1.upgradeButton.Get();
    Engine::Button* speed = panel->option2.upgradeButton.Get();
    ASSERT_TRUE(storage && speed);

    const auto sparkles = [this] {
        int n = 0;
        // rfind with position 0 matches only at the start of the name, so this counts the objects
        // whose name begins with the prefix.
        for (const auto& go : stage->scenes->ActiveScene().Objects()) n += go->Name().rfind("Vfx_BuildingDone", 0) == 0;
        return n;
    };
    // Counted beforehand, since only the difference tells whether the purchase set off a sparkle.
    const int sparklesBefore = sparkles();
    EXPECT_TRUE(storage->Tap());
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 20);
    // Levels count from one: the panel showed "Lv 1" before, so the first purchase gives 2.
    EXPECT_EQ(Record().CurrentBuildingOption1Level["KitchenA_A"], 2);
    // The kitchen's sign plays its upgrade, and a sparkle goes off at the kitchen.
    stage->Frame();
    Engine::Animator* sign = Building<Kitchen>("KitchenA_A")->Animator();
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->GetCurrentAnimatorStateInfo(0).IsTag("Upgrade"));
    EXPECT_EQ(sparkles(), sparklesBefore + 1);
    EXPECT_FALSE(storage->Tap()) << "20 gold does not pay the next 180: the button is off";
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 20);
    EXPECT_EQ(Shown(panel->option1.valueText), "26  \u2192  32");

    EXPECT_TRUE(speed->Tap());
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), 0);
    EXPECT_EQ(Record().CurrentBuildingOption2Level["KitchenA_A"], 2);
    EXPECT_FALSE(speed->Tap());
    const auto* kitchen = Building<Kitchen>("KitchenA_A");
    EXPECT_FLOAT_EQ(kitchen->StatsModule()->ProductLeadTime(), 1.6f);
    EXPECT_EQ(kitchen->StatsModule()->MaxInventorySize(), 26);
    EXPECT_EQ(Shown(panel->balanceText), "<sprite=0> 20     <sprite=4> 0");

    // A restart on the same save: the kitchen is as it was bought.
    Quit();
    Restart();
    // Fetched again because the earlier kitchen pointer belonged to the stage that Quit took down.
    const auto* again = Building<Kitchen>("KitchenA_A");
    EXPECT_FLOAT_EQ(again->StatsModule()->ProductLeadTime(), 1.6f);
    EXPECT_EQ(again->StatsModule()->MaxInventorySize(), 26);
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 20);
}

TEST_F(UpgradePad, ALockedKitchensPadIsNotThereAndTheDesksAlwaysIs) {
    // Clearing the statuses takes back the open kitchen that Start puts into the record.
    Start(500, 0, [](SaveRecord& r) { r.BuildingActiveStatuses.clear(); });
    // The true includes inactive objects in the search, which is needed because the pad of a
    // locked kitchen is switched off.
    auto* kitchenPad = Building<Kitchen>("KitchenA_A")->GetComponentInChildren<UpgradeZone>(true);
    ASSERT_NE(kitchenPad, nullptr);
    EXPECT_FALSE(kitchenPad->GameObject()->ActiveInHierarchy()) << "it comes with the kitchen once bought";

    StandAt("ManagementDesk", ZonePlaces::Upgrade);
    RunFor(0.8);
    ASSERT_TRUE(Panel()->IsOpen());
    EXPECT_EQ(Shown(Panel()->titleText), "Counter");
    EXPECT_EQ(Shown(Panel()->option1.valueText), "+0%  \u2192  +10%");
    EXPECT_EQ(Shown(Panel()->option2.upgradeButtonText), "<sprite=4> 1");
    // The speed level costs one red gem and the save has none, so the button cannot be pressed
    // although the panel is open.
    EXPECT_FALSE(Panel()->option2.upgradeButton->Interactable()) << "no red gems";
    // The mark over the pad says an upgrade is in reach: 500 gold buys the tips.
    auto* deskPad = Building<ManagementDesk>("ManagementDesk")->GetComponentInChildren<UpgradeZone>();
    ASSERT_TRUE(deskPad->readyMark);
    EXPECT_TRUE(deskPad->readyMark->ActiveSelf());
}

// Closing by hand has to hold while the player stays on the pad; otherwise the panel would come
// back after its opening delay.
TEST_F(UpgradePad, APanelClosedByHandStaysShutUntilThePlayerStepsOnAgain) {
    Start(300, 0);
    StandAt("KitchenA_A", ZonePlaces::Upgrade);
    RunFor(0.8);
    ASSERT_TRUE(Panel()->IsOpen());
    ASSERT_TRUE(Panel()->closeButton->Tap());
    // Longer than the time in which the panel opened above, so a renewed opening would show.
    RunFor(1.0);
    EXPECT_FALSE(Panel()->IsOpen());
    // Leaving the pad is what arms it again, and the next visit waits out the opening delay from
    // the start.
    stage->player->GetComponent<Engine::Rigidbody2D>()->SetPosition({0, 0});
    RunFor(0.2);
    StandAt("KitchenA_A", ZonePlaces::Upgrade);
    RunFor(0.8);
    EXPECT_TRUE(Panel()->IsOpen());
}

}  // namespace
