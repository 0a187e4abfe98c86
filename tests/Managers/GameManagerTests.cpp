/*
 * Runs a GameManager in a small code-built scene against a temporary save folder. The tests cover
 * what it loads at the start, how it recovers from damaged files, when it saves and how the
 * currencies reach the record and the label. Save files are written before Start, because the
 * manager reads them as it is added. Pausing saves before it returns, while the autosave writes on
 * another thread and has to be waited for. The last tests cover run state that needs no
 * GameManager.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/SlowDisk.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/CurrencyView.h"
#include "Managers/FilledRecord.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

using namespace StorageTest;
using nlohmann::json;

// Reaches the save timer so that tests need not run a full minute of frames. It stands outside the
// unnamed namespace, since a class in there would be a different type from one that GameManager's
// header could name.
class GameManagerTestAccess {
public:
    static void SetSaveTimer(GameManager& g, float t) { g._saveTimer = t; }
};

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    // The folder must be set before a GameManager exists. The raised limit lets frames of up to a
    // second pass uncut, which the timer cases count on.
    void SetUp() override {
        Engine::Time::SetMaximumDeltaTime(1.f);
        GameManager::ConfigureSaveFolder(dir.path);
    }
    // The hook and the folder are static and would carry over into the next test. Clearing them
    // here also covers tests that end early on a fatal check.
    void TearDown() override {
        Engine::JsonFile::SetFaultHookForTests({});
        GameManager::ConfigureSaveFolder(std::nullopt);
    }

    // A balance display with its label, as a panel of the interface carries one.
    CurrencyView* MakeView(const std::string& name, Engine::Text*& madeLabel) {
        Engine::GameObject* go = scenes.CreateGameObject(name);
        auto* view = go->AddComponent<CurrencyView>();
        madeLabel = scenes.CreateGameObject("GoldText", go->Transform())->AddComponent<Engine::Text>();
        view->GoldText = madeLabel;
        return view;
    }
    // The interface root whose main panel shows `view`.
    void MakeInterface(CurrencyView* view) {
        Engine::GameObject* root = scenes.CreateGameObject("UI_HUD");
        auto* ui = root->AddComponent<UIManager>();
        auto* panel = scenes.CreateGameObject("UI_Panel_Main", root->Transform())->AddComponent<UI_Panel_Main>();
        panel->CurrencyView = view;
        ui->SetUI_Panel_Main(panel);
    }
    // The interface comes first, because the manager looks for its view while it is being added:
    // tests read the label right after Start without running a frame.
    GameManager* Start() {
        MakeInterface(MakeView("GoldPill", label));
        return scenes.CreateGameObject("GameManager")->AddComponent<GameManager>();
    }
    std::string LabelText() const { return label->GetText(); }
    std::filesystem::path saveFile() const { return dir.path / "save.json"; }
    json StoredRecord() const { return json::parse(ReadBytes(saveFile()))["SaveRecord"]; }

    // Declared before world and so destroyed after it: the folder outlives the game objects that
    // use it.
    TempFolder dir;
    Engine::Text* label = nullptr;
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
};

TEST_F(GameManagerTest, FirstRunCreatesTheNewRecordInTheCacheOnly) {
    GameManager* game = Start();
    EXPECT_EQ(GameManager::Instance(), game);
    EXPECT_EQ(game->SaveRecord().Gold, 200);
    EXPECT_EQ(game->SaveRecord().CurrentPlayerLevel, 1);
    // The new record is in the store's cache and marked as a default there, which is how a first
    // run can be told from a loaded save while no file exists.
    EXPECT_TRUE(game->SaveStore()->HasKey("SaveRecord"));
    EXPECT_TRUE(game->SaveStore()->CacheIsDefault());
    EXPECT_FALSE(std::filesystem::exists(saveFile())) << "the file is first written by a save";
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 200);
    EXPECT_EQ(LabelText(), "<sprite=158> 200");
}

TEST_F(GameManagerTest, AStoredRecordIsTakenAsItIs) {
    // A partial record with one value of several kinds, and a key beside SaveRecord that the game
    // does not know.
    WriteBytes(saveFile(), R"({"SaveRecord": {"Gold": 512, "Diamond": 2, "first_monster_kill": true,
                               "CurrentBuildingLevel": {"KitchenA_A": 3}}, "Extra": 1})");
    GameManager* game = Start();
    EXPECT_EQ(game->SaveRecord().Gold, 512);
    EXPECT_TRUE(game->SaveRecord().first_monster_kill);
    EXPECT_EQ(game->SaveRecord().CurrentBuildingLevel.at("KitchenA_A"), 3);
    EXPECT_EQ(CurrencyManager::Instance().Diamond(), 2);
    EXPECT_EQ(LabelText(), "<sprite=158> 512");

    // Writes the file before returning, so it can be read on the next line.
    Engine::Application::RaisePause(true);
    EXPECT_EQ(json::parse(ReadBytes(saveFile()))["Extra"], 1) << "other stored values survive a save";
}

TEST_F(GameManagerTest, EveryStoredFieldIsLoadedAndTheBalancesComeFromIt) {
    const json stored = ManagersTest::Filled();
    WriteBytes(saveFile(), json{{"SaveRecord", stored}}.dump());
    GameManager* game = Start();
    // Comparing the whole JSON covers each field at once. It works because Filled leaves none at
    // its New value.
    EXPECT_EQ(json(game->SaveRecord()), stored);
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 1234);
    EXPECT_EQ(CurrencyManager::Instance().Diamond(), 5);
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), 6);
}

// What the game starts from when save.json is not a whole record, with and without a whole
// backup (Gold 999) beside it.
struct StartCase {
    // Also becomes the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* label;
    std::string main;
    bool backup;
    int gold;             // of the record the run starts with
    int diamond;          // likewise; 5 is the filled record's, 0 a fresh one's
    const char* warning;  // part of a logged line
};

// A whole record with a single field replaced, so whatever the game rejects or repairs can be
// traced to that field.
std::string FilledWith(const char* field, const json& value) {
    json record = ManagersTest::Filled();
    record[field] = value;
    return json{{"SaveRecord", record}}.dump();
}

class StartFromDamageTest : public GameManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartFromDamageTest, TakesTheWholeBackupOrRepairsOnlyTheBadField) {
    const StartCase& c = GetParam();
    // Both files must be in place before Start, and the log capture must be open by then too, as
    // the warnings are logged during loading.
    WriteBytes(saveFile(), c.main);
    if (c.backup) {
        json record = ManagersTest::Filled();
        record["Gold"] = 999;
        WriteBytes(dir.path / "save.json.bak", json{{"SaveRecord", record}}.dump());
    }
    Engine::LogCapture log;
    GameManager* game = Start();
    EXPECT_EQ(game->SaveRecord().Gold, c.gold);
    EXPECT_EQ(game->SaveRecord().Diamond, c.diamond);
    EXPECT_TRUE(LogMentions(log, c.warning)) << c.warning;
    EXPECT_GE(FilesKeptAside(dir.path), 1u) << "the file that was not taken whole is kept";

    // Saving from here never replaces the last whole copy with the broken file.
    for (int i = 0; i < 4; ++i) {
        // Four saves, so that the main file and all three backups exist even in the cases that
        // began without a backup.
        Engine::Application::RaisePause(true);
        Engine::Application::RaisePause(false);
    }
    for (const char* name : {"save.json", "save.json.bak", "save.json.bak2", "save.json.bak3"}) {
        std::string why;
        EXPECT_EQ(GameManager::ValidateSave(json::parse(ReadBytes(dir.path / name)), why),
                  Engine::SaveStore::Verdict::Usable)
            << name << " " << why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartFromDamageTest,
    ::testing::Values(
        StartCase{"EmptyRecordWithBackup", R"({"SaveRecord": {}})", true, 999, 5, "without any of its fields"},
        StartCase{"NoRecordWithBackup", R"({"Other": 1})", true, 999, 5, "holds no SaveRecord"},
        StartCase{"BadFieldWithBackup", FilledWith("Gold", "lots"), true, 999, 5, "save restored from backup"},
        StartCase{"WrappingFieldWithBackup", FilledWith("Gold", 2147483648LL), true, 999, 5, "2147483648 is outside"},
        StartCase{"NestedTooDeepWithBackup",
                  R"({"SaveRecord": {"Gold": 1, "x": )" + std::string(60000, '[') + std::string(60000, ']') + "}}",
                  true, 999, 5, "nested deeper than"},
        StartCase{"BadFieldAlone", FilledWith("Gold", 1.9), false, 200, 5, "Gold: 1.9 is not a whole number"},
        StartCase{"BadRedGemAlone", FilledWith("RedGem", true), false, 1234, 5, "RedGem: true is not a whole number"},
        StartCase{"EmptyRecordAlone", R"({"SaveRecord": {}})", false, 200, 0, "starting fresh"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GameManagerTest, ARecordMissingFieldsKeepsTheRestAndNamesTheMissingOnes) {
    WriteBytes(saveFile(), R"({"SaveRecord": {"Gold": 512, "RedGem": 3}})");
    Engine::LogCapture log;
    GameManager* game = Start();
    EXPECT_EQ(game->SaveRecord().Gold, 512);
    EXPECT_EQ(game->SaveRecord().RedGem, 3);
    EXPECT_EQ(game->SaveRecord().CurrentPlayerLevel, 1);
    // The record has 45 fields and the file gives two, hence 43. Adding a field to the record
    // changes this number.
    EXPECT_TRUE(LogMentions(log, "save record lacks 43 field(s) (UpgradeZoneTrigger, first_CurrentStage"));
}

struct TimerCase {
    // The timer before the frame and the frame's length, both in seconds. The timer expected
    // afterwards is the field after.
    float start, frame;
    bool saves;
    float after;
};

class AutosaveTest : public GameManagerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(AutosaveTest, SavesWhenTheMinuteIsFullAndDropsTheRest) {
    GameManager* game = Start();
    GameManagerTestAccess::SetSaveTimer(*game, GetParam().start);
    loop.RunFrame(GetParam().frame);
    // The write happens on another thread. Without the wait, the file check could run before the
    // file is there.
    game->SaveStore()->WaitForWrites();
    EXPECT_EQ(std::filesystem::exists(saveFile()), GetParam().saves);
    EXPECT_NEAR(game->SaveTimer(), GetParam().after, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Frames, AutosaveTest,
                         ::testing::Values(TimerCase{59.9f, 0.4f, true, 0.f}, TimerCase{59.5f, 0.3f, false, 59.8f},
                                           TimerCase{59.75f, 0.25f, true, 0.f}));

TEST_F(GameManagerTest, StoppedClockDoesNotCountTowardsTheAutosave) {
    GameManager* game = Start();
    GameManagerTestAccess::SetSaveTimer(*game, 59.9f);
    // With the clock stopped, the 0.5 s frame adds nothing. Counted in real time it would bring
    // the timer to 60.4 and save.
    Engine::Time::SetTimeScale(0.f);
    loop.RunFrame(0.5f);
    game->SaveStore()->WaitForWrites();
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    // The scale is static, so it has to be put back for the tests that follow.
    Engine::Time::SetTimeScale(1.f);
}

TEST_F(GameManagerTest, GoingToTheBackgroundAndQuittingSaveResumingDoesNot) {
    GameManager* game = Start();
    game->SaveRecord().Gold = 777;  // changed in place, as the game's parts do
    Engine::Application::RaisePause(true);
    ASSERT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_EQ(StoredRecord()["Gold"], 777);

    // With the file removed, a save made on resuming would show as a new one.
    std::filesystem::remove(saveFile());
    Engine::Application::RaisePause(false);
    EXPECT_FALSE(std::filesystem::exists(saveFile()));

    game->SaveRecord().RedGem = 4;
    Engine::Application::RaiseQuit();
    EXPECT_EQ(StoredRecord()["RedGem"], 4);
}

TEST_F(GameManagerTest, TheAutosaveLeavesTheDiskToTheWriterThread) {
    GameManager* game = Start();
    game->SaveRecord().Gold = 321;
    {
        // Holds the writer's work back until Release, so the frame's return and the end of the
        // write can be told apart.
        SlowDisk disk;
        GameManagerTestAccess::SetSaveTimer(*game, 59.9f);
        loop.RunFrame(0.2f);  // returns with the write still held in its sync
        // Makes sure the writer has begun. Otherwise the missing file would prove nothing, as the
        // save might not have started.
        ASSERT_TRUE(disk.WaitUntilWriting(1));
        EXPECT_FALSE(std::filesystem::exists(saveFile()));
        // The save took its own copy of the record during the frame, so the file gets 321 and not
        // 5.
        game->SaveRecord().Gold = 5;  // later changes do not reach the file being written
        loop.RunFrame(0.1f);
        // Must come before WaitForWrites, which would otherwise wait for a write that is still
        // being held.
        disk.Release();
        game->SaveStore()->WaitForWrites();
    }
    EXPECT_EQ(StoredRecord()["Gold"], 321);
}

TEST_F(GameManagerTest, AFailedSaveIsFlaggedUntilTheNextGoodOne) {
    GameManager* game = Start();
    // Returning true makes the named step fail, so each write breaks off while other steps go on
    // as usual.
    Engine::JsonFile::SetFaultHookForTests([](std::string_view step) { return step == "write"; });
    Engine::LogCapture log;
    Engine::Application::RaisePause(true);  // waits for the write, so the outcome is known
    Engine::Application::RaisePause(false);
    EXPECT_TRUE(game->SaveFailing());
    EXPECT_TRUE(LogMentions(log, "could not write save"));
    loop.RunFrame(0.1f);
    EXPECT_TRUE(game->SaveFailing()) << "frames alone do not clear it";

    // The next autosave works; a later frame learns of it.
    Engine::JsonFile::SetFaultHookForTests({});
    // The timer passes 60 in the next frame, 59.95 + 0.1, which starts a save now that the hook is
    // gone.
    GameManagerTestAccess::SetSaveTimer(*game, 59.95f);
    loop.RunFrame(0.1f);
    // The flag clears in a frame that comes after the write has finished on its thread, so this
    // polls with short sleeps. The 2000 frames of 0.01 s add 20 s of game time at most, too little
    // for another autosave, so this one save has to clear the flag.
    for (int i = 0; i < 2000 && game->SaveFailing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        loop.RunFrame(0.01f);
    }
    EXPECT_FALSE(game->SaveFailing());
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
}

TEST_F(GameManagerTest, AGoneGameRootNoLongerSavesOnPause) {
    GameManager* game = Start();
    // Destroying the root has to take its handlers off the application's static events, which live
    // on after it.
    scenes.DestroyImmediate(game->GameObject());
    Engine::Application::RaisePause(true);  // must not reach the destroyed root
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

// --- currencies -----------------------------------------------------------------------------

TEST_F(GameManagerTest, SpendingMoreThanTheBalanceLeavesZeroEverywhere) {
    GameManager* game = Start();
    auto& currency = CurrencyManager::Instance();
    currency.RemoveCurrency(ECurrencyType::Gold, 195);
    EXPECT_EQ(currency.Gold(), 5);
    // Taking 8 from 5 is not refused: the balance stops at zero, and the record and the label
    // follow.
    currency.RemoveCurrency(ECurrencyType::Gold, 8);
    EXPECT_EQ(currency.Gold(), 0);
    EXPECT_EQ(game->SaveRecord().Gold, 0);
    EXPECT_EQ(LabelText(), "<sprite=158> 0");
}

TEST_F(GameManagerTest, MoneyAndStarKeepNoBalance) {
    GameManager* game = Start();
    // A marker text, because redrawing the same balance would otherwise leave no trace.
    label->SetText("untouched");
    for (ECurrencyType type : {ECurrencyType::Money, ECurrencyType::Star}) {
        CurrencyManager::Instance().AddCurrency(type, 50);
        CurrencyManager::Instance().RemoveCurrency(type, 50);
    }
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 200);
    // Compares with a default record as a whole, so a change to any other stored field would show
    // as well.
    EXPECT_EQ(json(game->SaveRecord()), json(SaveRecord{}));
    EXPECT_EQ(LabelText(), "untouched") << "no balance changed, so nothing is redrawn";
}

TEST_F(GameManagerTest, DiamondsAreRecordedAndAnnouncedButTheLabelShowsGold) {
    GameManager* game = Start();
    CurrencyManager::Instance().AddCurrency(ECurrencyType::Diamond, 3);
    EXPECT_EQ(game->SaveRecord().Diamond, 3);
    EXPECT_EQ(CurrencyManager::Instance().Diamond(), 3);
    EXPECT_EQ(LabelText(), "<sprite=158> 200");
    CurrencyManager::Instance().AddCurrency(ECurrencyType::RedGem, 2);
    EXPECT_EQ(game->SaveRecord().RedGem, 2);
}

TEST_F(GameManagerTest, TheMainPanelsViewShowsTheGoldWhereverOtherViewsStand) {
    // A shop panel's view made before the interface root must not take the binding.
    Engine::Text* shopLabel = nullptr;
    // Made before the interface, so a search that takes the first view it meets would pick this
    // one. Its label must stay empty.
    MakeView("ShopPanel", shopLabel);
    Start();
    EXPECT_EQ(LabelText(), "<sprite=158> 200");
    CurrencyManager::Instance().AddCurrency(ECurrencyType::Gold, 5);
    EXPECT_EQ(LabelText(), "<sprite=158> 205");
    EXPECT_EQ(shopLabel->GetText(), "");
}

TEST_F(GameManagerTest, AStartWithoutAnInterfaceRootMakesNone) {
    // Adds the manager without Start, so there is neither an interface root nor a view.
    scenes.CreateGameObject("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(scenes.FindObjectOfType<UIManager>(true), nullptr)
        << "a made-up interface root would outlive the scene and remove the next stage's own";
    // Changing a balance must work with no view to redraw: 200 + 1 = 201.
    CurrencyManager::Instance().AddCurrency(ECurrencyType::Gold, 1);
    EXPECT_EQ(CurrencyManager::Instance().Gold(), 201);
}

TEST_F(GameManagerTest, AHugeRewardDoesNotWrapTheBalance) {
    Start();
    // The run starts with 200, so the plain sum would exceed an int. The balance stops at the
    // largest int instead.
    CurrencyManager::Instance().AddCurrency(ECurrencyType::Gold, std::numeric_limits<int>::max());
    EXPECT_EQ(CurrencyManager::Instance().Gold(), std::numeric_limits<int>::max());
}

// The run's books: gold given as a reward is counted as rewarded (what actually reached the
// balance), takings are not, and gems given as a reward are no gold.
TEST_F(GameManagerTest, RewardedGoldIsCountedAsRewardedAndTakingsAreNot) {
    Start();
    RunCounters& counters = VolatileDataManager::Instance().Counters;
    // The counters belong to a singleton that other tests share, so the checks measure growth from
    // here and not from zero.
    const std::int64_t before = counters.goldRewarded;
    CurrencyManager& currency = CurrencyManager::Instance();
    currency.AddCurrency(ECurrencyType::Gold, 40);
    EXPECT_EQ(counters.goldRewarded, before) << "takings at the desk are not a reward";
    currency.AddReward(ECurrencyType::Gold, 30);
    currency.AddReward(ECurrencyType::RedGem, 2);
    EXPECT_EQ(counters.goldRewarded, before + 30);
    // 200 at the start, 40 taken and 30 rewarded.
    EXPECT_EQ(currency.Gold(), 270);
    EXPECT_EQ(currency.RedGem(), 2);
    // At the top of the balance only what fitted counts.
    currency.AddCurrency(ECurrencyType::Gold, std::numeric_limits<int>::max() - 280);
    // The line above brought the balance from 270 to 10 below the largest int. Of this reward of
    // 50 only 10 fit, so the counter stands at 30 + 10 = 40.
    currency.AddReward(ECurrencyType::Gold, 50);
    EXPECT_EQ(currency.Gold(), std::numeric_limits<int>::max());
    EXPECT_EQ(counters.goldRewarded, before + 40);
}

TEST(VolatileDataManagerTest, ItemPriceDependsOnTheMaterialOnly) {
    struct Case {
        std::optional<EMaterialType> material;
        int price;
    };
    // B and C have prices of their own, while A, D and no material at all give 10. Each price is
    // asked for with and without an item type, which must make no difference.
    for (const Case& c : {Case{std::nullopt, 10}, Case{EMaterialType::A, 10}, Case{EMaterialType::B, 30},
                          Case{EMaterialType::C, 40}, Case{EMaterialType::D, 10}}) {
        EXPECT_EQ(VolatileDataManager::GetItemPrice(EItemType::ProductA, c.material), c.price);
        EXPECT_EQ(VolatileDataManager::GetItemPrice(std::nullopt, c.material), c.price);
    }
}

// Stands in for a hunting zone as the run state keys its statuses.
class Zone : public Engine::Component {};

TEST(VolatileDataManagerTest, StatusesByZoneForgetTheZonesOfAStageLeftBehind) {
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    HandleMap<Zone, EActiveStatus> statuses;
    Engine::GameObject* firstObject = scenes.CreateGameObject("HuntingZone_A");
    auto* first = firstObject->AddComponent<Zone>();
    auto* second = scenes.CreateGameObject("HuntingZone_B")->AddComponent<Zone>();

    // TryAdd keeps an existing entry and returns false, while Set overwrites: second goes from
    // Lock to Standby.
    EXPECT_TRUE(statuses.TryAdd(first, EActiveStatus::Active));
    EXPECT_FALSE(statuses.TryAdd(first, EActiveStatus::Lock)) << "a listed zone keeps its status";
    statuses.Set(second, EActiveStatus::Lock);
    statuses.Set(second, EActiveStatus::Standby);
    EXPECT_EQ(statuses.Find(first), EActiveStatus::Active);
    EXPECT_EQ(statuses.Find(second), EActiveStatus::Standby);
    EXPECT_EQ(statuses.Count(), 2u);

    // Nobody removes the entry by hand. The map itself has to stop counting a zone once its object
    // is destroyed.
    scenes.DestroyImmediate(firstObject);
    EXPECT_EQ(statuses.Count(), 1u);
    // The next stage's zone (wherever it is made) starts without an entry.
    auto* next = scenes.CreateGameObject("HuntingZone_A")->AddComponent<Zone>();
    // A new zone may be created at the address of the destroyed one. A map keyed by bare pointers
    // could then hand it the old Active status.
    EXPECT_FALSE(statuses.Find(next).has_value());
    EXPECT_TRUE(statuses.TryAdd(next, EActiveStatus::Lock));
    EXPECT_EQ(statuses.Find(next), EActiveStatus::Lock);
    // Looking up null is allowed and finds nothing.
    EXPECT_FALSE(statuses.Find(nullptr).has_value());
}

TEST(VolatileDataManagerTest, RegisterReferenceClearsTheTriggers) {
    auto& run = VolatileDataManager::Instance();
    // Both triggers are set first, since a singleton that already held false would pass without
    // being cleared.
    run.SetSuperHunterTrigger(true);
    run.SetCustomerTrigger(true);
    run.RegisterReference();
    EXPECT_FALSE(run.SuperHunterTrigger());
    EXPECT_FALSE(run.CustomerTrigger());
}

}  // namespace
