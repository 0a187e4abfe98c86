// The settings panel from the game's own content: volumes and mute reach the sound player and
// survive a restart, their file is written a moment after a drag and at once on close or quit,
// and starting over keeps the old save as a backup before the first stage starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Creatures/Player.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/AudioPreferences.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Support/ContentTypes.h"
#include "Support/FirstStage.h"
#include "UI/Settings/ProgressReset.h"
#include "UI/Settings/SoundSettings.h"
#include "UI/Settings/UI_Panel_Settings.h"

namespace fs = std::filesystem;

namespace {

// The path of the template placed on its own. The reset tests further down reach the same panel
// inside the HUD, so they spell out a path under UI_HUD instead.
const std::string kCard = "UI_Settings/Panel/Card/";

// One run of the game's settings panel on its own: a world with a silent sound player and the
// template placed, its preferences in `folder`.
class SettingsRun {
public:
    // The folder and the sound player are set before the template is placed, because the panel
    // hands the stored volumes over at its start. The closing frame has zero length: components
    // get their start while no time counts towards the delayed write.
    SettingsRun(Engine::ContentSet& content, const fs::path& folder) {
        GameManager::ConfigureSaveFolder(folder);
        world.UseContent(content);
        world.SetAudio(&audio);
        root = world.Scenes().Instantiate(*content.FindTemplate("UI_Settings"));
        // A template that could not be placed leaves the panel null, for the test to assert on.
        panel = root ? root->GetComponent<UI_Panel_Settings>() : nullptr;
        world.Loop().RunFrame(0.f);
    }
    ~SettingsRun() {
        // The objects go while the folder still points at the test's own directory, so a write
        // made on their way out lands there.
        world.Scenes().DestroyAll();
        GameManager::ConfigureSaveFolder(std::nullopt);
    }
    template <class T>
    T* At(const std::string& path) {
        Engine::GameObject* go = Engine::UI::FindByPath(world.Scenes(), kCard + path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The path must lead to a Text; there is no fallback for a missing one.
    std::string TextAt(const std::string& path) { return At<Engine::Text>(path)->GetText(); }
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole frame: 0.6 s gives 36 frames and 1/60 s gives
        // 1. Plain truncation could lose a frame when the product falls just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.Loop().RunFrame(1.f / 60.f);
    }

    // Declared before the world, which holds a pointer to it: members are destroyed in reverse
    // order, so the player outlives the world.
    Engine::AudioPlayer audio;  // no device: it only keeps what it is handed
    Engine::World world;
    Engine::GameObject* root = nullptr;
    UI_Panel_Settings* panel = nullptr;
};

class SettingsPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new Engine::ContentSet(TestSupport::GameContentTypes());
        content->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        // Content errors count here just when they concern the UI templates; a mistake elsewhere
        // in the content does not stop the settings tests.
        for (const std::string& line : content->Errors())
            ASSERT_EQ(line.find("templates/UI_"), std::string::npos) << line;
    }
    // Loads the file anew on each call, so the tests see what was written and not what the panel
    // holds in memory.
    Engine::AudioPreferences OnDisk() const { return Engine::AudioPreferences::Load(dir.path.string()); }
    bool FileWritten() const { return fs::exists(dir.path / Engine::AudioPreferences::FileName); }

    static inline Engine::ContentSet* content = nullptr;
    StorageTest::TempFolder dir;
};

// Two runs over one folder stand for a restart. The inner braces matter: the first run is
// destroyed at its closing brace, so the file is what carries its settings into the second.
TEST_F(SettingsPanelTest, VolumesAndMuteReachThePlayerAndSurviveARestart) {
    {
        SettingsRun run(*content, dir.path);
        ASSERT_NE(run.panel, nullptr);
        EXPECT_FALSE(run.panel->IsOpen()) << "closed until its button is tapped";
        run.panel->Open();
        EXPECT_EQ(run.TextAt("MusicValue"), "60%") << "the defaults on a first run";
        EXPECT_EQ(run.TextAt("SoundValue"), "80%");

        run.At<Engine::Slider>("MusicSlider")->SetValue(0.25f);
        run.At<Engine::Slider>("SoundSlider")->SetValue(0.9f);
        EXPECT_EQ(run.TextAt("MusicValue"), "25%");
        EXPECT_EQ(run.TextAt("SoundValue"), "90%");
        EXPECT_FLOAT_EQ(run.audio.Preferences().musicVolume, .25f) << "heard at once, not at the next start";
        EXPECT_FLOAT_EQ(run.audio.Preferences().effectsVolume, .9f);

        ASSERT_TRUE(Engine::UI::TapButtonAtPath(run.world.Scenes(), kCard + "Mute"));
        EXPECT_TRUE(run.audio.Preferences().mute);
        // Muting silences through the effective volume and leaves the chosen one alone, which is
        // why the restart below still finds 0.25 for the music.
        EXPECT_FLOAT_EQ(run.audio.Preferences().EffectiveMusic(), 0.f);
        EXPECT_EQ(run.TextAt("MusicValue"), "Muted");
    }
    {
        SettingsRun restart(*content, dir.path);
        EXPECT_FLOAT_EQ(restart.audio.Preferences().musicVolume, .25f) << "handed over at start, panel closed";
        EXPECT_TRUE(restart.audio.Preferences().mute);
        restart.panel->Open();
        EXPECT_FLOAT_EQ(restart.At<Engine::Slider>("MusicSlider")->Value(), .25f);
        EXPECT_FLOAT_EQ(restart.At<Engine::Slider>("SoundSlider")->Value(), .9f);
        EXPECT_TRUE(restart.At<Engine::Toggle>("Mute")->IsOn());

        ASSERT_TRUE(Engine::UI::TapButtonAtPath(restart.world.Scenes(), kCard + "Mute"));
        // The mute switch does not wait out the delay that a dragged slider has, so the file is
        // right without a frame being run.
        EXPECT_FALSE(OnDisk().mute) << "a tap on the switch is written at once";
        // The old percentage returns by itself, because muting hid the number without overwriting
        // it.
        EXPECT_EQ(restart.TextAt("MusicValue"), "25%");
    }
}

// Each case drags the slider in the same way, checks that nothing is on disk 0.3 s later, and then
// ends the wait by a different route. Whichever route it is, the last value must be written and no
// change left pending.
TEST_F(SettingsPanelTest, ADraggedVolumeIsWrittenAMomentAfterItStopsOrWhenThePanelGoes) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the run as an argument.
        void (*finish)(SettingsRun&);
    };
    const std::vector<Case> cases{
        {"half a second after the last change", [](SettingsRun& r) { r.Run(0.6f); }},
        {"the Done button",
         [](SettingsRun& r) { ASSERT_TRUE(Engine::UI::TapButtonAtPath(r.world.Scenes(), kCard + "Done")); }},
        {"the close button",
         [](SettingsRun& r) { ASSERT_TRUE(Engine::UI::TapButtonAtPath(r.world.Scenes(), kCard + "Close")); }},
        {"the app quitting", [](SettingsRun&) { Engine::Application::RaiseQuit(); }},
        {"the app going to the background", [](SettingsRun&) { Engine::Application::RaisePause(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by the cases. Without this the file of the case before would
        // satisfy the check for a written one, and its volume would be the starting point.
        fs::remove(dir.path / Engine::AudioPreferences::FileName);
        SettingsRun run(*content, dir.path);
        run.panel->Open();
        // A drag: a new value every frame.
        for (float v = 0.6f; v > 0.3f; v -= 0.05f) {
            // The loop sets 0.60, 0.55 and so on down to 0.35, one value per frame. Each change
            // has to start the delay afresh.
            run.At<Engine::Slider>("MusicSlider")->SetValue(v);
            run.Run(1.f / 60.f);
        }
        // 0.3 s is shorter than the half second the panel waits after the last change. The first
        // case then adds 0.6 s, which takes it past the limit.
        run.Run(0.3f);
        EXPECT_FALSE(FileWritten()) << "not while the finger may still move";
        c.finish(run);
        EXPECT_TRUE(FileWritten());
        // The value comes from repeated subtraction of 0.05 and a trip through the file, so it is
        // compared with a tolerance.
        EXPECT_NEAR(OnDisk().musicVolume, 0.35f, 1e-4f);
        EXPECT_FALSE(run.panel->Sound()->HasUnwrittenChange());
    }
}

// A failed write must neither lose the value nor clear the mark for an unwritten change, because
// that mark is what makes closing the panel try again.
TEST_F(SettingsPanelTest, PreferencesThatCannotBeWrittenAreKeptAndTriedAgain) {
    SettingsRun run(*content, dir.path);
    run.panel->Open();
    Engine::JsonFile::SetFaultHookForTests([](std::string_view step) { return step == "rename"; });
    run.At<Engine::Slider>("SoundSlider")->SetValue(0.3f);
    // Two seconds are well past the half-second delay, so a write has been attempted and has
    // failed by the time of the checks.
    run.Run(2.f);
    EXPECT_TRUE(run.panel->Sound()->HasUnwrittenChange());
    EXPECT_FLOAT_EQ(run.audio.Preferences().effectsVolume, .3f) << "still heard";
    Engine::JsonFile::SetFaultHookForTests({});
    // Closing writes at once, and with the fault lifted the volume kept in memory reaches the
    // disk.
    run.panel->Close();
    EXPECT_FLOAT_EQ(OnDisk().effectsVolume, .3f);
}

// --- starting over ---------------------------------------------------------------------------

class ResetProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The message takes the stage's first error, or "no player" when the stage is not ready
        // but reported none.
        ASSERT_TRUE(stage.Ready()) << (stage.errors.empty() ? "no player" : stage.errors.front());
        game = GameManager::InstanceIfAny();
        ASSERT_NE(game, nullptr);
        // Progress worth keeping: gold, an open building, a hired cashier.
        CurrencyManager::Instance().AddCurrency(ECurrencyType::Gold, 1234 - CurrencyManager::Instance().Gold());
        game->SaveRecord().CurrentBuildingLevel["KitchenA_A"] = 4;
        // One setting that a reset must clear and one that it must leave alone.
        stage.settings->SetInt("unlock_sale", 1);
        stage.settings->SetInt("unlock_other", 7);
    }
    // The hook is static, so it is removed here too, in case an ASSERT ended the test before it
    // could do so itself.
    void TearDown() override { Engine::JsonFile::SetFaultHookForTests({}); }
    bool Tap(const std::string& path) { return Engine::UI::TapButtonAtPath(*stage.scenes, "UI_HUD/" + path); }
    // Collects the files whose names carry the backup marker. A directory is listed in no
    // particular order, so they are sorted by path: the backup of save.json comes before that of
    // settings.json, and the tests index them on that basis.
    std::vector<fs::path> Backups() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(stage.saves.path))
            if (e.path().filename().string().find(ProgressReset::BackupMarker) != std::string::npos)
                out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    static nlohmann::json Json(const fs::path& file) { return nlohmann::json::parse(StorageTest::ReadBytes(file)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) stage.Frame();
    }

    TestSupport::FirstStage stage;
    GameManager* game = nullptr;
};

// Walks through the confirmation and declines it. The tap on Reset may do no more than open the
// question; the gold and the folder are checked to show that nothing had begun.
TEST_F(ResetProgressTest, TheMainPanelsButtonOpensThePanelAndStartingOverWaitsForItsAnswer) {
    ASSERT_TRUE(Tap("BranchCanvasGame/UI_Panel_Main/SettingsButton"));
    UI_Panel_Settings* panel = UI_Panel_Settings::Find();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpen());
    ASSERT_TRUE(Tap("UI_Settings/Panel/Card/Reset"));
    EXPECT_TRUE(panel->confirmPanel->ActiveInHierarchy());
    ASSERT_TRUE(Tap("UI_Settings/Panel/Confirm/Card/Cancel"));
    EXPECT_FALSE(panel->confirmPanel->ActiveInHierarchy());
    // A few frames pass before the checks, so that a reset merely put off to a later frame would
    // show itself.
    Frames(3);
    EXPECT_EQ(game->SaveRecord().Gold, 1234) << "keeping on playing changes nothing";
    EXPECT_TRUE(Backups().empty());
    ASSERT_TRUE(Tap("UI_Settings/Panel/Card/Done"));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(ResetProgressTest, StartingOverKeepsTheOldSaveAndStartsTheFirstStageAfresh) {
    // Held as a Ref and not as a plain pointer, because the end of the test asks whether the
    // object still exists: a Ref turns false once its object is destroyed.
    const Engine::Ref<Player> oldPlayer = stage.player;
    ASSERT_TRUE(Tap("BranchCanvasGame/UI_Panel_Main/SettingsButton"));
    ASSERT_TRUE(Tap("UI_Settings/Panel/Card/Reset"));
    ASSERT_TRUE(Tap("UI_Settings/Panel/Confirm/Card/Confirm"));
    // Gives the reset time to load the stage again before its objects are looked up.
    Frames(5);

    // The backups hold the game as it was at the tap, not as the last autosave had it.
    const std::vector<fs::path> backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    const fs::path saveBackup = backups[0], settingsBackup = backups[1];
    // rfind with position 0 is a "starts with" test; the rest of the name differs from reset to
    // reset and is not compared.
    EXPECT_EQ(saveBackup.filename().string().rfind("save.json.before-reset-", 0), 0u) << saveBackup;
    EXPECT_EQ(settingsBackup.filename().string().rfind("settings.json.before-reset-", 0), 0u) << settingsBackup;
    EXPECT_EQ(Json(saveBackup)["SaveRecord"]["Gold"], 1234);
    EXPECT_EQ(Json(saveBackup)["SaveRecord"]["CurrentBuildingLevel"]["KitchenA_A"], 4);
    EXPECT_EQ(Json(settingsBackup)["unlock_sale"], 1);

    // A fresh game, on disk too.
    const SaveRecord& record = game->SaveRecord();
    EXPECT_EQ(record.Gold, 200);
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 200);
    // The fresh record may or may not have an entry for the kitchen. A missing one counts as 0,
    // and the check excludes just the old level 4.
    EXPECT_NE(record.CurrentBuildingLevel.count("KitchenA_A") ? record.CurrentBuildingLevel.at("KitchenA_A") : 0, 4);
    EXPECT_FALSE(record.InitialTutorialClear);
    // Read from the file, to show that the fresh game was saved and not merely held in memory.
    EXPECT_EQ(Json(stage.saves.path / "save.json")["SaveRecord"]["Gold"], 200);
    // The fallback of -1 tells a missing key from a stored one: the reset writes a 0 and does not
    // remove the key.
    EXPECT_EQ(stage.settings->GetInt("unlock_sale", -1), 0) << "the cashier is let go";
    EXPECT_EQ(stage.settings->GetInt("unlock_other", -1), 7) << "other settings stay";

    // The first stage runs again from the fresh record.
    EXPECT_FALSE(oldPlayer) << "the old stage is gone";
    // Inactive objects are included, so exactly one player means that nothing of the old stage
    // lingers beside the new one.
    const auto players = stage.scenes->FindObjectsOfType<Player>(true);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(stage.scenes->ActiveScene().Name(), "stage1");
    EXPECT_FALSE(UI_Panel_Settings::Find()->IsOpen());
}

// Saving the old game comes before any change, so when that step fails the reset stops with the
// record, the settings and the folder as they were. The panel stays open to show its notice.
TEST_F(ResetProgressTest, AResetThatCannotSaveTheOldGameChangesNothing) {
    Engine::JsonFile::SetFaultHookForTests([](std::string_view step) { return step == "sync"; });
    ASSERT_TRUE(Tap("BranchCanvasGame/UI_Panel_Main/SettingsButton"));
    ASSERT_TRUE(Tap("UI_Settings/Panel/Card/Reset"));
    ASSERT_TRUE(Tap("UI_Settings/Panel/Confirm/Card/Confirm"));
    Frames(3);
    Engine::JsonFile::SetFaultHookForTests({});
    EXPECT_EQ(game->SaveRecord().Gold, 1234);
    EXPECT_EQ(game->SaveRecord().CurrentBuildingLevel.at("KitchenA_A"), 4);
    EXPECT_EQ(stage.settings->GetInt("unlock_sale", -1), 1);
    EXPECT_TRUE(Backups().empty());
    UI_Panel_Settings* panel = UI_Panel_Settings::Find();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->noticeText->GetText(),
              "Could not start over: the current game could not be saved. Nothing was changed.");
}

// Runs the reset directly, with no panel and no frames between, so that the two fall close
// together and would collide if their backup names could repeat.
TEST_F(ResetProgressTest, TwoResetsInOneSecondKeepBothBackups) {
    ASSERT_TRUE(ProgressReset::Run().ok);
    // Marks the second game: a fresh start has 200 gold, so its backup holds 205 where the first
    // holds 1234.
    CurrencyManager::Instance().AddCurrency(ECurrencyType::Gold, 5);
    const ProgressReset::Outcome second = ProgressReset::Run();
    ASSERT_TRUE(second.ok);
    std::vector<int> gold;
    // Each reset also backs up the settings; those files are passed over, as they hold no gold.
    for (const fs::path& b : Backups())
        if (b.filename().string().rfind("save.json", 0) == 0) gold.push_back(Json(b)["SaveRecord"]["Gold"]);
    // Sorted by amount, so the check does not depend on how the two backups' names happen to
    // order.
    std::sort(gold.begin(), gold.end());
    EXPECT_EQ(gold, (std::vector<int>{205, 1234}));
}

}  // namespace
