// The quest flow over a small table: what counts, what is paid, what is recorded, and where a
// record from an earlier run picks up.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "Managers/VolatileDataManager.h"
#include "UI/Quests/QuestFixture.h"
#include "UI/StageBanner.h"
#include "UI/TutorialReports.h"

using namespace QuestTest;

namespace {

// Stage 1: list 1 (sell 5 cans; open 2 places, with a second reward), list 2 (sell 3; hire a
// worker). Stage 2 has a quest under index 0 too, which stage 1 must never count.
const GameData::Grid kTable{
    {"1", "1", "0", "SellCans", "5", "Sell 5 cans", "can_apple", "50", "Gold", "", "", "First", "star", "100", "Gold"},
    {"1", "1", "1", "OpenBuildings", "2", "Open 2 places", "kitchen", "20", "Gold", "2", "RedGem", "", "", "", ""},
    {"1", "2", "2", "SellCans", "3", "Sell 3 more", "can_orange", "30", "Gold", "", "", "Second", "stand", "3",
     "Diamond"},
    {"1", "2", "3", "HireWorkers", "1", "Hire a worker", "cashier", "10", "Gold", "", "", "", "", "", ""},
    {"2", "1", "0", "KillMonsters", "2", "Hunt 2", "monster_ogre", "5", "Gold", "", "", "Other", "star", "5", "Gold"},
};

// Runs each test on the small table and adds helpers that open places and clear whole lists. The
// tests call Flow() themselves, because several of them must prepare the record or the run
// counters before the flow first reads them.
class QuestFlowTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        UseTable(kTable);
    }
    // The first key is the stage, the second the quest's index. Reading with brackets adds a zero
    // entry when there is none, so tests that ask whether an entry exists use count() instead.
    int Progress(int index) { return Record().QuestCurrentGoalCounts[1][index]; }
    // The window's row that shows `index` (the target quest comes first, so rows move).
    UI_Panel_QuestInfoItem* RowOf(int index) {
        // A row that is switched off is passed over even when its index matches.
        for (const auto& row : Window()->uiPanelQuestInfoItems)
            if (row && row->GameObject()->ActiveSelf() && row->QuestIndex() == index) return row.Get();
        return nullptr;
    }
    // Follows the quest to whichever row holds it now, so quest 1 in the first row gives the path
    // ending in Rows/Row0. When nothing matches, the text returned is no path, and it names the
    // quest that was looked for.
    std::string RowPath(int index) {
        for (size_t i = 0; i < Window()->uiPanelQuestInfoItems.size(); ++i)
            if (Window()->uiPanelQuestInfoItems[i].Get() == RowOf(index))
                return kWindow + "Rows/Row" + std::to_string(i);
        return "<no row for quest " + std::to_string(index) + ">";
    }
    // Marks the first n keys as open, so n may be at most 3. One report is made whatever n is,
    // because progress is measured from the places in the record and not from the number of
    // reports.
    void OpenPlaces(int n) {
        const char* keys[] = {"KitchenA_A", "StandA_A", "KitchenB_B"};
        for (int i = 0; i < n; ++i) Record().BuildingActiveStatuses[keys[i]] = EActiveStatus::Active;
        TutorialReports::ComplateThing(TutorialProcessState::UnlockProduceA);
    }
    // Completes and pays every quest of list 1.
    void ClearFirstList(QuestFlow* flow) {
        // A failed ASSERT in this helper returns from the helper only. The test that called it
        // goes on, so its later failures may stem from here.
        QuestReports::Report(EQuestGoalType::SellCans, 5);
        OpenPlaces(2);
        ASSERT_TRUE(flow->ClaimQuest(0));
        ASSERT_TRUE(flow->ClaimQuest(1));
    }
    // Completes and pays every quest of list 2, once list 1 is paid.
    void ClearSecondList(QuestFlow* flow) {
        // Hired workers are read from the settings and not added up from reports: another test
        // sets only unlock_sale, reports no hire, and still finds one worker counted. The setting
        // therefore has to be in place before the flow measures again.
        settings->SetInt("unlock_deliver", 1);
        QuestReports::Report(EQuestGoalType::HireWorkers, 1);
        QuestReports::Report(EQuestGoalType::SellCans, 3);
        ASSERT_TRUE(flow->ClaimQuest(2));
        ASSERT_TRUE(flow->ClaimQuest(3));
    }
    int PopUpsShown() { return PopUps()->ShownCount(); }
};

TEST_F(QuestFlowTest, ReportsCountForTheCurrentListsMatchingGoalsUpToTheGoal) {
    QuestFlow* flow = Flow();
    ASSERT_TRUE(flow && flow->Begun());
    EXPECT_EQ(TextAt(kCard + "/Description"), "Sell 5 cans");
    EXPECT_EQ(TextAt(kCard + "/Progress"), "( 0 / 5 )");

    QuestReports::Report(EQuestGoalType::KillMonsters, 3);  // only stage 2 hunts
    QuestReports::Report(EQuestGoalType::SellCans, 0);
    QuestReports::Report(EQuestGoalType::SellCans, -4);
    EXPECT_EQ(Progress(0), 0);
    // Asks for the entry's presence, since reading the value with brackets would itself add the
    // entry. A report for a goal that no quest of the current list has must leave no trace under
    // stage 2 either.
    EXPECT_EQ(Record().QuestCurrentGoalCounts[2].count(0), 0u);

    QuestReports::Report(EQuestGoalType::SellCans, 2);
    EXPECT_EQ(Progress(0), 2);
    EXPECT_EQ(Record().QuestCurrentGoalCounts[1].count(2), 0u) << "list 2 counts once it is current";
    EXPECT_EQ(TextAt(kCard + "/Progress"), "( 2 / 5 )");
    EXPECT_FALSE(Record().QuestClearStatuses[1].count(0));
    EXPECT_EQ(PopUpsShown(), 0);

    // 2 are counted already, so 40 more would make 42; the count stops at the goal of 5.
    QuestReports::Report(EQuestGoalType::SellCans, 40);
    EXPECT_EQ(Progress(0), 5) << "never above the goal";
    // A quest's clear status has three states: no entry while it is incomplete, false once it is
    // complete and unpaid, true once it is paid. The entry's presence is asserted first, because
    // the brackets on the next line would create a false one.
    ASSERT_TRUE(Record().QuestClearStatuses[1].count(0)) << "a complete quest has its entry";
    EXPECT_FALSE(Record().QuestClearStatuses[1][0]) << "its reward still waits";
    EXPECT_EQ(PopUpsShown(), 1) << "one pop-up for the cleared quest";
    EXPECT_EQ(TextAt(kCard + "/Progress"), "( 5 / 5 )");
    EXPECT_TRUE(Shown(kCard + "/IconFrame/Clear"));

    QuestReports::Report(EQuestGoalType::SellCans, 1);
    EXPECT_EQ(PopUpsShown(), 1) << "a quest clears once";
}

TEST_F(QuestFlowTest, RunCountersFeedTheGoalsAsTheyGrow) {
    RunCounters& counters = VolatileDataManager::Instance().Counters;
    counters.cansSold += 7;  // before the flow starts: not this list's sales
    QuestFlow* flow = Flow();
    Frames(1);
    EXPECT_EQ(Progress(0), 0);
    // The flow takes the counter as it finds it for its starting point, so growth from 7 to 10
    // counts as 3 and the first 7 stay out.
    counters.cansSold += 3;
    // No quest of stage 1 counts monsters, and the matching quest of stage 2 must not pick this
    // growth up.
    counters.monstersKilled += 2;
    Frames(1);
    EXPECT_EQ(Progress(0), 3);
    // Frames without growth add nothing: the flow counts the difference since its last look, not
    // the counter's total.
    Frames(2);
    EXPECT_EQ(Progress(0), 3) << "growth counts once";
    EXPECT_EQ(Record().QuestCurrentGoalCounts[2].count(0), 0u);
    EXPECT_EQ(flow->Stage(), 1);
}

TEST_F(QuestFlowTest, PlacesAndWorkersAreMeasuredSoEarlierOnesCount) {
    // Only one of these three counts for quest 1: the desk is left out although it is active, and
    // the stand is still locked. The flow therefore starts at 1 of 2, with no report made.
    Record().BuildingActiveStatuses = {{"ManagementDesk", EActiveStatus::Active},
                                       {"KitchenA_A", EActiveStatus::Active},
                                       {"StandA_A", EActiveStatus::Lock}};
    QuestFlow* flow = Flow();
    EXPECT_EQ(Progress(1), 1) << "the kitchen opened before; the desk is no place the player opens";
    EXPECT_EQ(PopUpsShown(), 0);

    // Hunting zones are kept in a map of their own but count towards the same goal, so the kitchen
    // and this zone make 2.
    Record().HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active;
    TutorialReports::ComplateThing(TutorialProcessState::UnlockHuntingA);
    EXPECT_EQ(Progress(1), 2);
    EXPECT_EQ(PopUpsShown(), 1);

    // A worker hired during list 1 counts for list 2's goal when it comes up.
    settings->SetInt("unlock_sale", 1);
    QuestReports::Report(EQuestGoalType::SellCans, 5);
    ASSERT_TRUE(flow->ClaimQuest(0));
    ASSERT_TRUE(flow->ClaimQuest(1));
    ASSERT_TRUE(flow->OpenListReward());
    ASSERT_TRUE(Tap(kReward));
    EXPECT_EQ(flow->CurrentListPosition(), 1);
    // No HireWorkers report was made at any point. The 1 comes from measuring the settings when
    // list 2 became current, and it completes the goal of 1.
    EXPECT_EQ(Progress(3), 1);
    EXPECT_FALSE(Record().QuestClearStatuses[1][3]);
}

TEST_F(QuestFlowTest, ARowPaysItsQuestOnceAndRecordsIt) {
    QuestFlow* flow = Flow();
    // Completes quest 1 and leaves quest 0 at 0 of 5, so the window has one row to claim and one
    // unfinished row to put in order.
    OpenPlaces(2);
    Window()->Show();
    ASSERT_NE(RowOf(1), nullptr);
    EXPECT_TRUE(Shown(RowPath(1) + "/Claim"));
    ASSERT_NE(RowOf(0), nullptr);
    EXPECT_TRUE(Shown(RowPath(0) + "/NotClear"));
    EXPECT_EQ(Window()->uiPanelQuestInfoItems[0]->QuestIndex(), 1) << "the quest whose reward waits comes first";

    // Taken before the claim, so the checks are on what is added and hold for whatever balance the
    // test starts with.
    const int gold = Gold(), gems = CurrencyManager::Instance().RedGem();
    ASSERT_TRUE(Tap(RowPath(1) + "/Claim"));
    EXPECT_EQ(Gold(), gold + 20);
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), gems + 2) << "and its second reward";
    EXPECT_TRUE(Record().QuestClearStatuses[1][1]);
    EXPECT_TRUE(Shown(RowPath(1) + "/Claimed"));
    // Four refusals for four reasons: already paid, goal not reached, quest of a later list, and
    // an index the table does not have. The two balance checks after them show that none of these
    // calls paid anything.
    EXPECT_FALSE(flow->ClaimQuest(1)) << "paid once";
    EXPECT_FALSE(flow->ClaimQuest(0)) << "not complete";
    EXPECT_FALSE(flow->ClaimQuest(2)) << "not in the current list";
    EXPECT_FALSE(flow->ClaimQuest(99));
    EXPECT_EQ(Gold(), gold + 20);
    EXPECT_EQ(CurrencyManager::Instance().RedGem(), gems + 2);
    EXPECT_FALSE(flow->OpenListReward()) << "quest 0 is still open";
}

// Rows are sorted with a waiting reward first; a claim re-sorts them, but not under the
// player's finger while the window is open.
TEST_F(QuestFlowTest, TheOpenWindowKeepsItsRowsWhereTheyWereAndSortsThemWhenItOpensAgain) {
    Flow();
    // Both quests are complete before the window opens, so neither has a claim to come first and
    // the rows follow the order of the table.
    QuestReports::Report(EQuestGoalType::SellCans, 5);
    OpenPlaces(2);
    ASSERT_TRUE(Tap(kCard));
    Frames(1);
    ASSERT_EQ(Row(0)->QuestIndex(), 0);
    ASSERT_EQ(Row(1)->QuestIndex(), 1);

    const int gold = Gold();
    // Names the row and not the quest. RowPath would follow the quest to a new place and so hide
    // the very move this test looks for.
    ASSERT_TRUE(Tap(kWindow + "Rows/Row0/Claim"));
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_EQ(Row(0)->QuestIndex(), 0) << "the claimed quest stays in its row";
    EXPECT_TRUE(Shown(kWindow + "Rows/Row0/Claimed"));
    // Had the claim sorted the rows, Row0 would now hold quest 1 and this tap would pay it. The
    // next check shows that quest 1 still waits for its claim.
    EXPECT_FALSE(Tap(kWindow + "Rows/Row0/Claim")) << "a second tap at the same spot claims nothing else";
    EXPECT_FALSE(Record().QuestClearStatuses[1][1]);
    Frames(2);
    EXPECT_EQ(Row(0)->QuestIndex(), 0) << "still open: still in place";

    // Closing and opening again is what sorts the rows: quest 1 still waits and moves to the top,
    // ahead of the paid quest 0.
    ASSERT_TRUE(Tap(kWindow + "Close"));
    Frames(1);
    ASSERT_TRUE(Tap(kCard));
    Frames(1);
    EXPECT_EQ(Row(0)->QuestIndex(), 1) << "opened again: the reward that waits comes first";
    ASSERT_TRUE(Tap(kWindow + "Rows/Row0/Claim"));
    EXPECT_TRUE(Record().QuestClearStatuses[1][1]);
}

TEST_F(QuestFlowTest, TheListRewardIsPaidThroughTheRewardPanelAndTheNextListComesUp) {
    QuestFlow* flow = Flow();
    ClearFirstList(flow);
    // Both quests are paid by now, so the card no longer shows progress and points to the reward
    // of the list itself.
    EXPECT_EQ(TextAt(kCard + "/ClearText"), "Get your work reward!");
    ASSERT_TRUE(Tap(kCard));
    ASSERT_TRUE(Window()->IsShown());
    EXPECT_EQ(TextAt(kWindow + "Progress/Count"), "2/2");
    const int gold = Gold();
    ASSERT_TRUE(Tap(kWindow + "Reward/Button"));
    EXPECT_FALSE(Window()->IsShown());
    ASSERT_TRUE(RewardPanel()->GameObject()->ActiveSelf());
    // The button only hands the reward over: the window closes and the panel holds 100 as pending.
    // Paying and recording wait for the tap on the panel, so a run that ends in between has
    // neither paid the reward nor marked it as paid.
    EXPECT_EQ(RewardPanel()->PendingCount(), 100);
    EXPECT_FALSE(Record().ListQuestClearStatuses[1][1]) << "recorded once paid, not when offered";
    EXPECT_EQ(Gold(), gold);

    ASSERT_TRUE(Tap(kReward));
    EXPECT_EQ(Gold(), gold + 100);
    // Lists are numbered in two ways in the record. ListQuestClearStatuses uses the list's number
    // from the table, which starts at 1, while CurrentListQuestIndex is a position that starts at
    // 0. Paying list 1 therefore sets key 1 and moves the position from 0 to 1.
    EXPECT_TRUE(Record().ListQuestClearStatuses[1][1]);
    EXPECT_EQ(Record().CurrentListQuestIndex, 1);
    EXPECT_EQ(TextAt(kCard + "/Description"), "Sell 3 more");
    EXPECT_EQ(TextAt(kCard + "/Progress"), "( 0 / 3 )");
    EXPECT_EQ(TextAt(kWindow + "Header/Title"), "Second");
    EXPECT_EQ(TextAt(kWindow + "Header/ListProgress"), "(2/2)");
    EXPECT_EQ(TextAt(kWindow + "Reward/Count"), "3");

    // Sales of list 1's time are not list 2's.
    EXPECT_EQ(Progress(2), 0);
    // Calls the panel's handler directly with no reward waiting. A handler that moved on at every
    // tap would take the position to 2 and skip list 2.
    RewardPanel()->OnClickPanel();
    EXPECT_EQ(Record().CurrentListQuestIndex, 1) << "a stray tap moves no list on";
}

TEST_F(QuestFlowTest, AfterTheLastListTheCardOffersTheNextStage) {
    QuestFlow* flow = Flow();
    ClearFirstList(flow);
    ASSERT_TRUE(flow->OpenListReward());
    ASSERT_TRUE(Tap(kReward));
    ClearSecondList(flow);
    // Both quests of list 2 are paid, but its list reward is not, and the stage is through only
    // after that last payment.
    EXPECT_FALSE(flow->StageQuestsCleared());
    const int diamonds = CurrencyManager::Instance().Diamond();
    int through = 0;
    // Subscribed before the last payment, which raises the event. The handler adds up instead of
    // setting a flag, so a second event would show.
    flow->OnStageQuestsCleared.Subscribe([&through] { ++through; });
    ASSERT_TRUE(flow->OpenListReward());
    ASSERT_TRUE(Tap(kReward));
    EXPECT_EQ(CurrencyManager::Instance().Diamond(), diamonds + 3);
    EXPECT_TRUE(flow->StageQuestsCleared());
    EXPECT_EQ(through, 1) << "whoever takes the player on hears of it once";
    // Position 2 is one past the last of the two lists, which is how the record keeps a stage that
    // is through.
    EXPECT_EQ(Record().CurrentListQuestIndex, 2);
    EXPECT_EQ(TextAt(kCard + "/ClearText"), "Let's go to the next stage!");
    // Holds when the card takes no tap, and also when it takes one but the window stays shut. The
    // window is looked at only after an accepted tap.
    EXPECT_FALSE(Tap(kCard) && Window()->IsShown());
    EXPECT_FALSE(flow->OpenListReward());
}

// Paying the stage's last list is a moment: the banner comes up with the stage's words and
// leaves by itself. A stage that starts already through is not celebrated again.
TEST_F(QuestFlowTest, PayingTheLastListBringsUpTheStageBannerOnce) {
    StageBanner* banner = scenes.FindObjectOfType<StageBanner>(true);
    ASSERT_NE(banner, nullptr) << "the heads-up display places the banner";
    QuestFlow* flow = Flow();
    Frames(1);
    ClearFirstList(flow);
    ASSERT_TRUE(flow->OpenListReward());
    ASSERT_TRUE(Tap(kReward));
    EXPECT_EQ(banner->Showing(), StageBanner::Moment::None) << "only the last list is the stage's end";
    ClearSecondList(flow);
    ASSERT_TRUE(flow->OpenListReward());
    ASSERT_TRUE(Tap(kReward));
    EXPECT_EQ(banner->Showing(), StageBanner::Moment::Cleared);
    EXPECT_TRUE(banner->banner->ActiveInHierarchy());
    EXPECT_EQ(banner->titleText->GetText(), "Village complete!");
    // Runs as many frames as fit into the show time. The cast drops any fraction, and the two
    // extra frames make up for it and let the banner close. With 2.5 seconds and a frame of 0.125
    // that would be 20 + 2 = 22 frames.
    Frames(static_cast<int>(banner->showSeconds / Frame) + 2);
    EXPECT_EQ(banner->Showing(), StageBanner::Moment::None);
    EXPECT_FALSE(banner->banner->ActiveInHierarchy());

    // The next run starts on a stage already through: no banner.
    scenes.DestroyImmediate(hud);
    // The record is kept and only the display is replaced, so the new flow starts at position 2,
    // past the last list.
    hud = scenes.Instantiate(*content->FindTemplate("UI_HUD"));
    QuestFlow* again = Flow();
    // Gives a banner that came up by mistake the time to appear before the check.
    Frames(2);
    ASSERT_TRUE(again->StageQuestsCleared());
    // Looked up again, because the banner found at the start went with the destroyed display.
    EXPECT_EQ(scenes.FindObjectOfType<StageBanner>(true)->Showing(), StageBanner::Moment::None);
}

TEST_F(QuestFlowTest, ARestartPicksUpFromTheStoredRecord) {
    QuestFlow* flow = Flow();
    OpenPlaces(2);
    // Together with the claim below, this leaves three kinds of state to carry over: quest 0 at 4
    // of 5, quest 1 complete and paid, and list 2 not started.
    QuestReports::Report(EQuestGoalType::SellCans, 4);
    ASSERT_TRUE(flow->ClaimQuest(1));
    // What the save file keeps, read back as a new run reads it.
    std::string stored;
    // The record goes through its JSON text and is not simply copied, so a field that is not
    // written, or not read back, shows up in the checks below.
    Record().EncodeJson(stored);
    std::vector<SaveRecord::FieldProblem> problems;
    SaveRecord restored = SaveRecord::Read(nlohmann::json::parse(stored), problems);
    ASSERT_TRUE(problems.empty());
    scenes.DestroyImmediate(hud);
    // Done between the two displays: the old one is gone before the record changes, and the new
    // one is placed with the restored record already set.
    GameManager::Instance()->SetSaveRecord(restored);
    hud = scenes.Instantiate(*content->FindTemplate("UI_HUD"));
    // The display is new, so the currency manager registers and initializes again once it has been
    // placed.
    CurrencyManager::Instance().RegisterReference();
    CurrencyManager::Instance().Initialize();

    QuestFlow* again = Flow();
    ASSERT_TRUE(again && again->Begun());
    EXPECT_EQ(Progress(0), 4);
    // Covers all four quests of stage 1, from both lists, and not just the two of the current
    // list.
    auto states = again->States();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].progress, 4);
    EXPECT_TRUE(states[1].claimed);
    EXPECT_EQ(TextAt(kCard + "/Progress"), "( 4 / 5 )");
    EXPECT_EQ(PopUpsShown(), 0) << "no pop-ups for what cleared in an earlier run";
    // The stored 4 and this 1 reach the goal of 5. Had the count started again at 0, the card
    // would still show progress.
    QuestReports::Report(EQuestGoalType::SellCans, 1);
    EXPECT_EQ(TextAt(kCard + "/ClearText"), "Get your work reward!");
}

TEST_F(QuestFlowTest, TheCurrentListComesFromTheRecordWithinRange) {
    struct Case {
        const char* name;
        int stored;
        bool firstListPaid;
        int position;
    };
    // Stage 1 has two lists, so a valid position runs from 0 to 2, where 2 means past the last.
    // Stored values outside are brought to the nearer end, 7 to 2 and -50 to 0, and a list that is
    // already paid is passed over, so 0 becomes 1 once list 1 is paid.
    const Case cases[] = {
        {"a reset stage", -1, false, 0},
        {"the first list", 0, false, 0},
        {"a list already paid is behind", 0, true, 1},
        {"the second list", 1, true, 1},
        {"past the last list", 7, false, 2},
        {"far below", -50, false, 0},
    };
    for (const Case& c : cases) {
        // The old display goes first, so the flow of the previous case is gone before the record
        // under it is replaced.
        scenes.DestroyImmediate(hud);
        Record() = SaveRecord{};
        Record().CurrentStageLevel = 1;
        Record().CurrentListQuestIndex = c.stored;
        if (c.firstListPaid) Record().ListQuestClearStatuses[1][1] = true;
        hud = scenes.Instantiate(*content->FindTemplate("UI_HUD"));
        QuestFlow* flow = Flow();
        EXPECT_EQ(flow->CurrentListPosition(), c.position) << c.name;
        // The corrected position is also written back, so the record does not keep a value such as
        // 7 or -50.
        EXPECT_EQ(Record().CurrentListQuestIndex, c.position) << c.name;
        EXPECT_EQ(flow->StageQuestsCleared(), c.position == 2) << c.name;
    }
}

TEST_F(QuestFlowTest, StoredProgressIsKeptWithinItsGoal) {
    // Both values lie outside 0 to goal: 999 against a goal of 5 is cut to 5, and -3 is raised to
    // 0. Quest 0 is then complete without any report, and its reward can be claimed.
    Record().QuestCurrentGoalCounts[1] = {{0, 999}, {1, -3}};
    QuestFlow* flow = Flow();
    EXPECT_EQ(Progress(0), 5);
    EXPECT_EQ(Progress(1), 0);
    EXPECT_FALSE(Record().QuestClearStatuses[1][0]) << "complete from the record: its entry is there";
    EXPECT_TRUE(flow->ClaimQuest(0));
}

// What each goal counts: one quest against a run of events. A quest counts the events of its
// own kind only, and a quest that names places counts those places only.
TEST_F(QuestFlowTest, AQuestCountsOnlyTheEventsItNamesWithTheirKeys) {
    // One step of a case. The loop looks at opened first, so report and amount are not read for a
    // step that opens a place.
    struct Event {
        EQuestGoalType report = EQuestGoalType::None;  // a report of this many ...
        int amount = 0;
        const char* opened = nullptr;  // ... or this place opening
    };
    const auto open = [](const char* key) { return Event{EQuestGoalType::None, 0, key}; };
    const auto report = [](EQuestGoalType goal, int amount) { return Event{goal, amount, nullptr}; };
    using G = EQuestGoalType;
    // One cell of the table holds all the keys, separated by spaces. Each trade has a kitchen, a
    // hunting zone and a stand, and the letters tell the trades apart.
    const char* apples = "KitchenA_A HuntingZone_A StandA_A";
    const char* oranges = "KitchenB_B HuntingZone_B StandB_B";
    struct Case {
        const char* name;
        const char* goal;
        const char* keys;
        std::vector<Event> events;
        int progress;
    };
    // Each case mixes events that count with others that do not, and expects the sum of the first
    // kind. In the first case KitchenA_A and HuntingZone_A are named and KitchenB_B is not, so
    // three openings give 2.
    const Case cases[] = {
        {"the apple trade's places, not the orange kitchen",
         "OpenBuildings",
         apples,
         {open("KitchenA_A"), open("HuntingZone_A"), open("KitchenB_B")},
         2},
        {"the apple trade's three",
         "OpenBuildings",
         apples,
         {open("StandA_A"), open("KitchenA_A"), open("HuntingZone_A")},
         3},
        {"the orange trade's places, not the apple trade's",
         "OpenBuildings",
         oranges,
         {open("KitchenA_A"), open("HuntingZone_A"), open("StandA_A"), open("StandB_B")},
         1},
        {"no keys: every place but the desk",
         "OpenBuildings",
         "",
         {open("ManagementDesk"), open("KitchenA_A"), open("HuntingZone_C")},
         2},
        {"sales only",
         "SellCans",
         "",
         {report(G::KillMonsters, 2), report(G::CookCans, 2), open("StandA_A"), report(G::SellCans, 1)},
         1},
        {"kills only", "KillMonsters", "", {report(G::SellCans, 3), report(G::KillMonsters, 1)}, 1},
        {"fruit picked up only", "PickUpFruit", "", {report(G::CookCans, 2), report(G::PickUpFruit, 2)}, 2},
        {"cans cooked only", "CookCans", "", {report(G::SellCans, 2), report(G::CookCans, 1)}, 1},
        {"gold collected only", "CollectGold", "", {report(G::SellCans, 2), report(G::CollectGold, 2)}, 2},
    };
    // The usual columns do not include Keys, so it is added at the end and each row here has a
    // sixteenth cell to match.
    std::vector<std::string> columns = kColumns;
    columns.push_back("Keys");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenes.DestroyImmediate(hud);
        Record() = SaveRecord{};
        Record().CurrentStageLevel = 1;
        // The goal is 3 in every case and no case expects more than 3, so the limit at the goal
        // cannot hide an event that was counted wrongly. The table is filled before the display is
        // placed, so the new flow starts from the row of this case.
        table.ApplyData(columns, {{"1", "1", "0", c.goal, "3", "Quest", "star", "5", "Gold", "", "", "One", "star", "5",
                                   "Gold", c.keys}});
        hud = scenes.Instantiate(*content->FindTemplate("UI_HUD"));
        QuestFlow* flow = Flow();
        // A refused row would leave no list, and its progress would then be 0 for a reason that
        // has nothing to do with the events.
        ASSERT_EQ(flow->Lists().size(), 1u);
        for (const Event& e : c.events) {
            if (!e.opened) {
                QuestReports::Report(e.report, e.amount);
                continue;
            }
            // rfind from position 0 can match only at the start, so this is a test for the prefix.
            // It decides which map gets the place and which step is reported.
            const bool zone = std::string(e.opened).rfind("HuntingZone", 0) == 0;
            (zone ? Record().HuntingZoneActiveStatuses : Record().BuildingActiveStatuses)[e.opened] =
                EActiveStatus::Active;
            // Reports the same step for every building, KitchenB_B included. What counts is the
            // set of open places in the record; the report only tells the flow to look again.
            TutorialReports::ComplateThing(zone ? TutorialProcessState::UnlockHuntingA
                                                : TutorialProcessState::UnlockProduceA);
        }
        EXPECT_EQ(Progress(0), c.progress);
    }
}

// A record that counted other places for a keyed quest (an earlier game counted any place)
// is measured again: the places it names, no more.
TEST_F(QuestFlowTest, AKeyedQuestIsMeasuredAgainFromThePlacesOpen) {
    std::vector<std::string> columns = kColumns;
    columns.push_back("Keys");
    table.ApplyData(columns, {{"1", "1", "0", "OpenBuildings", "3", "Oranges", "orange", "5", "Gold", "", "", "One",
                               "star", "5", "Gold", "KitchenB_B HuntingZone_B StandB_B"}});
    // Three places are open, but the quest names only one of them, KitchenB_B. A count of any open
    // place would give 3, and a count by key gives 1.
    Record().BuildingActiveStatuses = {{"KitchenA_A", EActiveStatus::Active},
                                       {"StandA_A", EActiveStatus::Active},
                                       {"KitchenB_B", EActiveStatus::Active}};
    // Together with the next line this is the record of a finished quest whose reward waits: 3 of
    // 3, and a clear entry that is false.
    Record().QuestCurrentGoalCounts[1][0] = 3;
    Record().QuestClearStatuses[1][0] = false;
    QuestFlow* flow = Flow();
    EXPECT_EQ(Progress(0), 1);
    // The stored entry alone would allow this claim, so the refusal shows that the new measure
    // decides and not the old entry.
    EXPECT_FALSE(flow->ClaimQuest(0)) << "not complete: its stand is still shut";
}

TEST_F(QuestFlowTest, AStageWithoutQuestsShowsNoCard) {
    // The table has no row for stage 3.
    Record().CurrentStageLevel = 3;
    QuestFlow* flow = Flow();
    EXPECT_TRUE(flow->Lists().empty());
    EXPECT_FALSE(QuestPanel()->GameObject()->ActiveSelf());
    // Having no lists is not the same as having cleared them. Comparing the position with the
    // number of lists, 0 with 0, would call this stage through.
    EXPECT_FALSE(flow->StageQuestsCleared());
    QuestReports::Report(EQuestGoalType::SellCans, 5);
    EXPECT_TRUE(Record().QuestCurrentGoalCounts[3].empty());
}

// --- the table ------------------------------------------------------------------------------

std::vector<std::string> Row(std::vector<std::string> cells) { return cells; }

TEST(QuestTableTest, ListsAreFormedByNumberAndEveryBadRowIsNamed) {
    GameData data;
    // Each faulty row breaks one rule, so a problem can be traced to a single cause. List 2 stands
    // before list 1 to show that the order of the rows does not decide the order of play.
    data.ApplyData(
        kColumns,
        {
            Row({"1", "2", "5", "SellCans", "3", "Later", "can_apple", "5", "Gold", "", "", "Two", "star", "7",
                 "RedGem"}),
            Row({"1", "1", "0", "KillMonsters", "2", "First", "monster_ogre", "5", "Gold", "1", "Diamond", "One",
                 "star", "9", "Gold"}),
            Row({"1", "1", "1", "Dance", "2", "Bad goal", "star", "5", "Gold", "", "", "", "", "", ""}),
            Row({"1", "1", "2", "SellCans", "0", "Zero goal", "star", "5", "Gold", "", "", "", "", "", ""}),
            Row({"1", "1", "0", "SellCans", "1", "Index again", "star", "5", "Gold", "", "", "", "", "", ""}),
            Row({"1", "1", "3", "SellCans", "1", "Money reward", "star", "5", "Money", "", "", "", "", "", ""}),
            Row({"1", "1", "4", "SellCans", "1", "Half a second reward", "star", "5", "Gold", "3", "", "", "", "", ""}),
            Row({"x", "1", "6", "SellCans", "1", "Bad stage", "star", "5", "Gold", "", "", "", "", "", ""}),
            Row({"1", "1", "7", "SellCans", "1", "", "star", "5", "Gold", "", "", "", "", "", ""}),
            Row({"1", "1", "8", "SellCans", "99999999999", "Huge", "star", "5", "Gold", "", "", "", "", "", ""}),
            Row({"1", "1", "9", "SellCans", "1", "Names the list again", "star", "5", "Gold", "", "", "One", "", "",
                 ""}),
            Row({"1", "1", "10"}),
            Row({"2", "1", "0", "SellCans", "1", "Stage two's first", "star", "5", "Gold", "", "", "", "", "", ""}),
        });
    std::vector<std::string> problems;
    const QuestTable table = QuestTable::Read(data, problems);
    // Thirteen rows give eleven problems. Rows 1 and 2 are good, rows 3 to 10 and row 12 are
    // refused, and rows 11 and 13 are reported but kept, since only their list cells are at fault.
    const std::vector<std::string> expected{
        "row 3 after the header, Goal: expected one of SellCans, KillMonsters, OpenBuildings, CollectGold, "
        "PickUpFruit, CookCans, HireWorkers, got \"Dance\"",
        "row 4 after the header, Count: expected a whole number from 1 to 1000000, got \"0\"",
        "row 5 after the header, Index: expected an index not used before in stage 1, got \"0\"",
        "row 6 after the header, RewardType: expected Gold, RedGem or Diamond, got \"Money\"",
        "row 7 after the header, Reward2Type: expected Gold, RedGem or Diamond, got \"\"",
        "row 8 after the header, Stage: expected a whole number from 1 to 1000000, got \"x\"",
        "row 9 after the header, Description: expected a text, got \"\"",
        "row 10 after the header, Count: expected a whole number from 1 to 1000000, got \"99999999999\"",
        "row 11 after the header, ListTitle: expected empty list cells (list 1 is named on its first row), got "
        "\"One\"",
        "row 12 after the header: expected 15 cells, got 3",
        "row 13 after the header, ListTitle: expected the title, icon and reward of list 1 on its first row, got "
        "\"\"",
    };
    // Compares whole texts in row order, so a change in wording, order or number fails here. The
    // huge count of row 10 does not fit a 32-bit int and must come back as it was written,
    // reported like any other count out of range.
    EXPECT_EQ(problems, expected);

    const auto& lists = table.Lists(1);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].number, 1) << "played by number, whatever the row order";
    EXPECT_EQ(lists[0].title, "One");
    // The 9 gold come from row 2, the first row of list 1. Row 11 repeats the title, and that
    // changes nothing in the list.
    EXPECT_EQ(lists[0].reward, (QuestReward{ECurrencyType::Gold, 9}));
    ASSERT_EQ(lists[0].quests.size(), 2u) << "the good rows stay: quest 0 and the one naming the list again";
    EXPECT_EQ(lists[0].quests[0].reward2, (QuestReward{ECurrencyType::Diamond, 1}));
    EXPECT_EQ(lists[1].reward, (QuestReward{ECurrencyType::RedGem, 7}));
    // The list of stage 2 is kept although its title and reward are missing. Its quest has index
    // 0, as a quest of stage 1 does, because an index has to be unique only within its stage.
    EXPECT_EQ(table.Lists(2).size(), 1u);
    // A stage the table does not mention gives an empty result and not a failure.
    EXPECT_TRUE(table.Lists(5).empty());
}

TEST(QuestTableTest, KeysNameThePlacesOfAnOpenBuildingsQuest) {
    struct Case {
        const char* goal;
        const char* count;
        const char* keys;
        std::vector<std::string> read;  // the keys read; none when the row is refused
        const char* problem;            // what the problem says, or nullptr
    };
    // A quest may name more places than it needs, 2 of 3 here, but not fewer: 3 with only two keys
    // is refused. Two spaces in a row do not make an empty key, and an empty cell is accepted. A
    // key needs both a known kind of place and known letters, so Garden_A and KitchenA_Z are
    // refused, and so is the desk.
    const Case cases[] = {
        {"OpenBuildings",
         "3",
         "KitchenA_A  HuntingZone_A StandB_C",
         {"KitchenA_A", "HuntingZone_A", "StandB_C"},
         nullptr},
        {"OpenBuildings",
         "2",
         "KitchenA_A HuntingZone_A StandA_A",
         {"KitchenA_A", "HuntingZone_A", "StandA_A"},
         nullptr},
        {"OpenBuildings", "3", "", {}, nullptr},
        {"OpenBuildings", "3", "KitchenA_A StandA_A", {}, "at least Count (3) keys"},
        {"OpenBuildings", "1", "KitchenA_A KitchenA_A", {}, "each key once"},
        {"OpenBuildings", "1", "ManagementDesk", {}, "not \"ManagementDesk\""},
        {"OpenBuildings", "1", "Garden_A", {}, "not \"Garden_A\""},
        {"OpenBuildings", "1", "KitchenA_Z", {}, "not \"KitchenA_Z\""},
        {"OpenBuildings", "1", "HuntingZone_A_B", {}, "not \"HuntingZone_A_B\""},
        {"SellCans", "1", "StandA_A", {}, "no keys (only OpenBuildings counts places by key)"},
    };
    std::vector<std::string> columns = kColumns;
    columns.push_back("Keys");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        GameData data;
        data.ApplyData(columns, {{"1", "1", "0", c.goal, c.count, "Quest", "star", "5", "Gold", "", "", "One", "star",
                                  "5", "Gold", c.keys}});
        std::vector<std::string> problems;
        const QuestTable table = QuestTable::Read(data, problems);
        if (c.problem) {
            ASSERT_EQ(problems.size(), 1u);
            // Tests that the text starts with the row and the column. The rest of the wording is
            // only searched for the part that belongs to the case.
            EXPECT_EQ(problems[0].rfind("row 1 after the header, Keys: expected ", 0), 0u) << problems[0];
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
            // This row is the only one of its list, so refusing it leaves the stage without any
            // list.
            EXPECT_TRUE(table.Lists(1).empty()) << "the row is left out";
        } else {
            // The message is built only when the check fails, so front() is not called on an empty
            // list of problems.
            EXPECT_TRUE(problems.empty()) << problems.front();
            ASSERT_EQ(table.Lists(1).size(), 1u);
            // Keys are kept in the order they are written. For the row with an empty cell this
            // list is empty too.
            EXPECT_EQ(table.Lists(1)[0].quests[0].keys, c.read);
        }
    }
}

TEST(QuestTableTest, ATableWithoutItsColumnsReadsNothing) {
    GameData data;
    // The row fits its own header, so the fault lies in the columns alone. Others are missing
    // besides List; the test compares just the first problem.
    data.ApplyData({"Stage", "Index", "Goal"}, {{"1", "0", "SellCans"}});
    std::vector<std::string> problems;
    EXPECT_TRUE(QuestTable::Read(data, problems).Lists(1).empty());
    EXPECT_EQ(problems.front(), "column List is missing");
}

TEST_F(QuestFlowTest, TheContentCheckReadsTheQuestTableAndItsSprites) {
    QuestDataTable data;
    // The first row is a readable quest with a sprite that does not exist, the second has an
    // unknown goal. The Goal problem is still expected first, because the rows are read before the
    // sprites of the quests are looked up.
    data.ApplyData(kColumns, {{"1", "1", "0", "SellCans", "2", "Sell", "no_such_sprite", "5", "Gold", "", "", "One",
                               "star", "9", "Gold"},
                              {"1", "1", "1", "Nap", "2", "Nap", "star", "5", "Gold", "", "", "", "", "", ""}});
    std::vector<std::string> problems;
    data.CheckContent(content->Catalogs(), problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Goal"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("no_such_sprite"), std::string::npos) << problems[1];
}

TEST_F(QuestFlowTest, TheShippedQuestsOfTheFirstStageCanAllBeCleared) {
    const auto* shipped = content->FindAsset<GameData>("QuestData");
    ASSERT_NE(shipped, nullptr);
    std::vector<std::string> problems;
    // Reads the table that ships with the game, by the same rules as the small tables above, and
    // it must give no problem at all.
    const QuestTable quests = QuestTable::Read(*shipped, problems);
    EXPECT_TRUE(problems.empty());
    // The places a stage can open are its unlock list's entries; there are two workers.
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/scenes/stage1.json");
    const auto scene = nlohmann::json::parse(in);
    // Stays 0 when the scene has no such controller. The fatal check after the search then stops
    // the test, so no quest is compared with a number that was not found.
    size_t places = 0;
    // value() gives an empty name for an object without one, so the search passes over it instead
    // of throwing.
    for (const auto& object : scene["objects"])
        if (object.value("name", "") == "Stage")
            for (const auto& c : object["components"])
                if (c["type"] == "StageController") places = c["_stageCustomSettings"]["activeStatusSettings"].size();
    ASSERT_GT(places, 0u);
    ASSERT_FALSE(quests.Lists(1).empty());
    for (const auto& list : quests.Lists(1)) {
        EXPECT_FALSE(list.title.empty());
        // The window has a fixed set of rows, and a quest without a row could not be claimed
        // there, which would also hold back the reward of its list.
        EXPECT_LE(list.quests.size(), Window()->uiPanelQuestInfoItems.size()) << "every quest has a row";
        for (const auto& quest : list.quests) {
            if (quest.goal == EQuestGoalType::OpenBuildings) {
                // A goal above the number of places could not be reached, and every list after
                // this one would stay shut.
                EXPECT_LE(quest.count, static_cast<int>(places));
            }
            if (quest.goal == EQuestGoalType::HireWorkers) {
                // The same limit for workers: with two to hire, a goal of 3 could not be met.
                EXPECT_LE(quest.count, 2);
            }
        }
    }
}

}  // namespace
