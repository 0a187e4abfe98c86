// The quest panels alone, fed bundles by hand, in the game's own templates.
#include <gtest/gtest.h>

#include <optional>

#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "UI/Quests/QuestFixture.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp_Item.h"

using namespace QuestTest;

namespace {

// The second reward's fields stay unset, so a row fed this quest shows one reward. The progress
// text is put together here: Quest(7, 2, 5) carries "( 2 / 5 )", the very string the panels are
// later expected to show. A quest is complete in these tests when progress equals goal.
UIQuestInfoItem Quest(int index, int progress, int goal, const std::string& description = "Sell cans") {
    UIQuestInfoItem q;
    q.QuestIndex = index;
    q.QuestIconImage = "can_apple";
    q.QuestDescriptionText = description;
    q.Reward1IconImage = "gold";
    q.Reward1CountText = "50";
    q.CurrentProgressCount = progress;
    q.MaxProgressCount = goal;
    q.QuestProgressText = "( " + std::to_string(progress) + " / " + std::to_string(goal) + " )";
    return q;
}

// `cleared` is taken as given and not worked out from the quests, so a test can claim 3 of 3
// cleared while the items themselves still stand at 0 / 1. The total does follow the list's size.
UIListQuestInfoItem Bundle(std::vector<UIQuestInfoItem> quests, int cleared) {
    UIListQuestInfoItem b;
    b.StageIcon = "star";
    b.StageDescription = "First day";
    b.ListQuestCurrentIndex = 2;
    b.ListQuestMaxIndex = 3;
    b.QuestTotalCount = static_cast<int>(quests.size());
    b.QuestClearCount = cleared;
    // The cast keeps the fraction: 1 cleared of 4 gives 0.25, where integer division would give 0.
    // An empty list gets 0 instead of a division by zero.
    b.ProgressRatio = b.QuestTotalCount ? static_cast<float>(cleared) / b.QuestTotalCount : 0.f;
    b.RewardSprite = "gold";
    b.RewardCount = 100;
    // The move comes last because the total above is read from `quests`, which must not be relied
    // on once moved from.
    b.UiQuestInfoItems = std::move(quests);
    return b;
}

class QuestPanelTest : public Fixture {
protected:
    // The base set-up has to run first, since the scenes searched next come from the fixture. All
    // three panels are registered before a test body starts, so a test can feed them straight
    // away.
    void SetUp() override {
        Fixture::SetUp();
        // The panels are driven by hand here; the flow stays out.
        scenes.FindObjectOfType<QuestFlow>(true)->SetEnabled(false);
        QuestPanel()->RegisterReference();
        RewardPanel()->RegisterReference();
        PopUps()->RegisterReference();
    }
};

// Two things decide the card's look: whether the target quest is complete, and whether at most one
// quest of the list is still unpaid. With 3 quests, 2 or 3 cleared brings the reward text, while 1
// cleared keeps the description and progress even though the quest is done.
TEST_F(QuestPanelTest, ThumbnailShowsTheTargetQuestOrWhatIsLeftOfTheList) {
    struct Case {
        const char* name;
        int progress, goal, cleared, total;
        bool clearMark;
        const char* clearText;  // null: the quest's description and progress show instead
        const char* progressText;
    };
    const Case cases[] = {
        {"an open quest", 2, 5, 0, 3, false, nullptr, "( 2 / 5 )"},
        {"done, others still open", 5, 5, 0, 3, true, nullptr, "( 5 / 5 )"},
        {"done, the list's last open quest", 5, 5, 2, 3, true, "Get your work reward!", nullptr},
        {"every quest paid, the list reward waits", 5, 5, 3, 3, true, "Get your work reward!", nullptr},
        {"two below the total is not the last", 5, 5, 1, 3, true, nullptr, "( 5 / 5 )"},
    };
    for (const Case& c : cases) {
        // The quest under test goes first, and the card is expected to show that one. Its index 7
        // keeps it apart from the fillers, which get 1 and 2 in a list of three.
        std::vector<UIQuestInfoItem> quests{Quest(7, c.progress, c.goal, "Hunt 5 monsters")};
        for (int i = 1; i < c.total; ++i) quests.push_back(Quest(i, 0, 1));
        Card()->UpdateThumbnailQuest(Bundle(quests, c.cleared));
        EXPECT_EQ(Shown(kCard + "/IconFrame/Clear"), c.clearMark) << c.name;
        EXPECT_EQ(Shown(kCard + "/IconFrame/NotClear"), !c.clearMark) << c.name;
        EXPECT_EQ(Shown(kCard + "/ClearText"), c.clearText != nullptr) << c.name;
        EXPECT_EQ(Shown(kCard + "/Description"), c.clearText == nullptr) << c.name;
        EXPECT_EQ(Shown(kCard + "/Progress"), c.clearText == nullptr) << c.name;
        EXPECT_EQ(Shown(kCard + "/IconFrame/Icon"), c.clearText == nullptr) << c.name;
        // Each case fills either clearText or progressText and leaves the other null. The branch
        // also keeps a null pointer out of the string comparisons, where it would be undefined
        // behaviour.
        if (c.clearText) {
            EXPECT_EQ(TextAt(kCard + "/ClearText"), c.clearText) << c.name;
        } else {
            EXPECT_EQ(TextAt(kCard + "/Description"), "Hunt 5 monsters") << c.name;
            EXPECT_EQ(TextAt(kCard + "/Progress"), c.progressText) << c.name;
        }
    }
}

TEST_F(QuestPanelTest, TheCardOpensTheWindowUntilTheStageIsThrough) {
    QuestPanel()->UpdateQuestPanel(Bundle({Quest(0, 1, 3)}, 0));
    EXPECT_FALSE(Window()->IsShown());
    ASSERT_TRUE(Tap(kCard));
    EXPECT_TRUE(Window()->IsShown());
    ASSERT_TRUE(Tap(kWindow + "Close"));
    EXPECT_FALSE(Window()->IsShown());

    QuestPanel()->UpdateStageLastQuestPanel();
    EXPECT_EQ(TextAt(kCard + "/ClearText"), "Let's go to the next stage!");
    EXPECT_TRUE(Shown(kCard + "/IconFrame/Clear"));
    EXPECT_FALSE(Shown(kCard + "/Description"));
    // The tap's result is left unchecked, unlike the one above: what matters is that the window
    // stays hidden and that the button has no listener left.
    Tap(kCard);
    EXPECT_FALSE(Window()->IsShown()) << "the card no longer opens the window";
    EXPECT_TRUE(Card()->Button()->onClick.Empty());
}

TEST_F(QuestPanelTest, WindowShowsAsManyRowsAsTheListHasQuests) {
    ASSERT_EQ(Window()->uiPanelQuestInfoItems.size(), 4u);
    Window()->UpdateQuestInfoItems({Quest(3, 0, 5, "Sell 5 cans"), Quest(4, 1, 2, "Cook 2 cans")});
    // Rows beyond the list must be switched off, here rows 2 and 3. ActiveSelf reads the row's own
    // flag, so it doesn't matter that this test never opens the window.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Row(static_cast<size_t>(i))->GameObject()->ActiveSelf(), i < 2) << "row " << i;
    EXPECT_EQ(TextAt(kWindow + "Rows/Row0/Description"), "Sell 5 cans");
    EXPECT_EQ(TextAt(kWindow + "Rows/Row1/Description"), "Cook 2 cans");
    EXPECT_EQ(TextAt(kWindow + "Rows/Row1/Progress"), "( 1 / 2 )");
    EXPECT_EQ(Row(0)->QuestIndex(), 3);
}

TEST_F(QuestPanelTest, RowShowsItsRewardsAndTheButtonForWhereTheQuestStands) {
    Window()->Show();
    struct Case {
        const char* name;
        int stage;
        int progress;
        // Without a value no entry is written at all, which is not the same as false. A complete
        // quest with no entry for its stage must still offer Claim, as the first bay case expects.
        std::optional<bool> taken;       // the record's entry for the running stage
        std::optional<bool> otherStage;  // the same quest's entry for the other stage
        const char* shown;               // the one button shown
    };
    const Case cases[] = {
        {"not complete", 1, 2, std::nullopt, std::nullopt, "NotClear"},
        {"not complete, stray entry", 1, 2, true, std::nullopt, "NotClear"},
        {"complete, reward waiting", 1, 5, false, std::nullopt, "Claim"},
        {"complete, reward taken", 1, 5, true, std::nullopt, "Claimed"},
        // Each stage's rows read that stage's entries.
        {"on the bay, the village's reward taken", 2, 5, std::nullopt, true, "Claim"},
        {"on the bay, its own reward taken", 2, 5, true, false, "Claimed"},
        {"in the village, the bay's reward taken", 1, 5, false, true, "Claim"},
    };
    const std::string row = kWindow + "Rows/Row0/";
    for (const Case& c : cases) {
        Record().CurrentStageLevel = c.stage;
        // Emptied for each case, or an entry written by an earlier one would stand in where this
        // case means to have none.
        Record().QuestClearStatuses.clear();
        if (c.taken) Record().QuestClearStatuses[c.stage][3] = *c.taken;
        // 3 - stage swaps the two stages: 1 gives 2 and 2 gives 1. The inner key 3 is the index of
        // the quest activated below; the two must stay the same for the row to find its entry.
        if (c.otherStage) Record().QuestClearStatuses[3 - c.stage][3] = *c.otherStage;
        Row(0)->Activate(Quest(3, c.progress, 5));
        // All three buttons are checked each time, so a second button left on from the previous
        // case fails too. The std::string makes the comparison one of text, not of pointers.
        for (const char* button : {"Claim", "Claimed", "NotClear"})
            EXPECT_EQ(Shown(row + button), std::string(button) == c.shown) << c.name << ": " << button;
    }
    Record().CurrentStageLevel = 1;
    // The bundle holds a plain "50"; the "x" is put in front by the row.
    EXPECT_EQ(TextAt(row + "Reward1Count"), "x50");
    EXPECT_FALSE(Shown(row + "Reward2Icon")) << "one reward, one shown";
    EXPECT_FALSE(Shown(row + "Reward2Count"));

    UIQuestInfoItem two = Quest(3, 5, 5);
    two.Reward2IconImage = "red_gem";
    two.Reward2CountText = "2";
    // The same row is activated again, so it must bring back the second reward's icon and count
    // that the earlier quest left hidden.
    Row(0)->Activate(two);
    EXPECT_TRUE(Shown(row + "Reward2Icon"));
    EXPECT_EQ(TextAt(row + "Reward2Count"), "x2");
    EXPECT_EQ(At(row + "Reward2Icon")->GetComponent<Engine::Image>()->Sprite(), "red_gem");
}

TEST_F(QuestPanelTest, RowRewardButtonShowsTheRewardTakenAndTellsWhichQuest) {
    Window()->Show();
    Record().QuestClearStatuses[1][3] = false;
    Row(0)->Activate(Quest(3, 5, 5));
    std::vector<int> told;
    Row(0)->OnRewardTaken.Subscribe([&told](int index) { told.push_back(index); });
    const int gold = Gold();
    ASSERT_TRUE(Tap(kWindow + "Rows/Row0/Claim"));
    // Comparing the whole list checks the index and also that the event fired just once for the
    // tap.
    EXPECT_EQ(told, std::vector<int>{3});
    EXPECT_TRUE(Shown(kWindow + "Rows/Row0/Claimed"));
    EXPECT_FALSE(Shown(kWindow + "Rows/Row0/Claim"));
    EXPECT_EQ(Gold(), gold) << "the row pays nothing itself";
    EXPECT_FALSE(Record().QuestClearStatuses[1][3]) << "nor writes the record";
}

TEST_F(QuestPanelTest, WindowProgressAndTheListRewardButton) {
    Window()->Show();
    // The ratio is handed over beside the counts, so the caller must keep them in step: 1 of 4
    // goes with 0.25.
    Window()->UpdateMainQuestProgress("star", "First day", 2, 3, 1, 4, 0.25f, "red_gem", 3);
    EXPECT_EQ(TextAt(kWindow + "Header/Title"), "First day");
    EXPECT_EQ(TextAt(kWindow + "Header/ListProgress"), "(2/3)");
    EXPECT_EQ(TextAt(kWindow + "Progress/Count"), "1/4");
    EXPECT_EQ(TextAt(kWindow + "Reward/Count"), "3");
    EXPECT_EQ(At(kWindow + "Reward/Icon")->GetComponent<Engine::Image>()->Sprite(), "red_gem");
    EXPECT_FLOAT_EQ(Window()->Slider_MainQuestProgress->Value(), 0.25f);
    EXPECT_FALSE(Window()->Button_Reward->Interactable());
    EXPECT_TRUE(Shown(kWindow + "Reward/NotReady"));
    EXPECT_FALSE(Shown(kWindow + "Reward/Ready"));
    EXPECT_FALSE(Shown(kWindow + "Reward/Sparkle"));
    EXPECT_FALSE(Tap(kWindow + "Reward/Button"));

    Window()->UpdateMainQuestProgress("star", "First day", 2, 3, 4, 4, 1.f, "gold", 100);
    EXPECT_TRUE(Window()->Button_Reward->Interactable());
    EXPECT_TRUE(Shown(kWindow + "Reward/Ready"));
    EXPECT_FALSE(Shown(kWindow + "Reward/NotReady"));
    EXPECT_TRUE(Shown(kWindow + "Reward/Sparkle"));
    ASSERT_TRUE(Tap(kWindow + "Reward/Button"));
    EXPECT_FALSE(Window()->IsShown()) << "taking the reward closes the window";

    // Back to 1 of 4, counts that left the button off at the start of this test, so only the call
    // that follows can account for its being on.
    Window()->UpdateMainQuestProgress("star", "First day", 2, 3, 1, 4, 0.25f, "gold", 100);
    Window()->EnableRewardButton();
    EXPECT_TRUE(Window()->Button_Reward->Interactable()) << "ready whatever the counts";
}

TEST_F(QuestPanelTest, RewardPanelPaysItsRewardOnceTappedAndCloses) {
    struct Case {
        ECurrencyType type;
        int count;
        const char* countText;
        const char* icon;
        size_t look;       // entry of the panel's colour and background lists
        float iconScale;   // on the icon's native size
    };
    const Case cases[] = {
        {ECurrencyType::Gold, 50, "<sprite=0> 50", "reward_gold", 2, 2.f},
        {ECurrencyType::Diamond, 2, "<sprite=2> 2", "reward_diamond", 0, 0.4f},
        {ECurrencyType::RedGem, 3, "<sprite=4> 3", "reward_red_gem", 1, 0.4f},
    };
    UI_Panel_QuestClear* panel = RewardPanel();
    // The cases index both lists with `look`, 0 to 2, so a shorter list must stop the test here,
    // before anything is read out of range.
    ASSERT_EQ(panel->_colors.size(), 3u);
    ASSERT_EQ(panel->_backgroundSprites.size(), 3u);
    // Whatever is neither Gold nor Diamond reads as RedGem, so a case with a further currency
    // needs its own branch here.
    auto balance = [](ECurrencyType type) {
        auto& c = CurrencyManager::Instance();
        return type == ECurrencyType::Gold ? c.Gold() : type == ECurrencyType::Diamond ? c.Diamond() : c.RedGem();
    };
    for (const Case& c : cases) {
        const std::string name = Engine::EnumToString(c.type);
        RewardPanel()->Activate(c.type, c.count);
        EXPECT_TRUE(RewardPanel()->GameObject()->ActiveSelf()) << name;
        EXPECT_EQ(TextAt(kMain + "QuestReward/Card/Count"), c.countText);
        EXPECT_EQ(TextAt(kMain + "QuestReward/Card/Type"), name);
        Engine::Image* icon = panel->_iconImage.Get();
        EXPECT_EQ(icon->Sprite(), c.icon);
        EXPECT_EQ(icon->Transform()->LocalScale(), (Engine::Vector3{c.iconScale, c.iconScale, c.iconScale})) << name;
        EXPECT_EQ(icon->GetComponent<Engine::RectTransform>()->AnchoredPosition(), (Engine::Vector2{0, 40})) << name;
        EXPECT_EQ(panel->_iconBackgroundImage->Color(), panel->_colors[c.look]) << name;
        EXPECT_EQ(panel->_backgroundImage->Sprite(), panel->_backgroundSprites[c.look]) << name;
        // Read after Activate, so the difference measured is what the tap alone paid: a Gold case
        // must end exactly 50 higher, and the second tap must leave it there.
        const int before = balance(c.type);
        ASSERT_TRUE(Tap(kReward)) << name;
        EXPECT_EQ(balance(c.type), before + c.count) << name;
        EXPECT_FALSE(RewardPanel()->GameObject()->ActiveSelf()) << name;
        EXPECT_FALSE(Tap(kReward)) << name << ": a closed panel pays nothing";
        EXPECT_EQ(balance(c.type), before + c.count) << name;
    }
    EXPECT_EQ(Record().Gold, Gold()) << "the balance is in the record";

    // A currency the panel has no look for keeps the last look.
    RewardPanel()->Activate(ECurrencyType::Star, 9);
    // The text is the one left by the table's last case, 3 RedGem, so this line depends on the
    // order of the cases. The 9 must not appear.
    EXPECT_EQ(TextAt(kMain + "QuestReward/Card/Count"), "<sprite=4> 3");
}

TEST_F(QuestPanelTest, PopUpsComeFromAPoolThatGrowsAndGoBackWhenTheirAnimationEnds) {
    auto* popUps = PopUps();
    EXPECT_EQ(popUps->MadeCount(), 5) << "five made ahead";
    std::vector<UI_Panel_QuestClearThumbnail_PopUp_Item*> shown;
    for (int i = 0; i < 6; ++i)
        shown.push_back(popUps->GetQuestClearThumbnailPopUp(Quest(i, 1, 1, "Quest " + std::to_string(i))));
    EXPECT_EQ(popUps->ShownCount(), 6);
    EXPECT_EQ(popUps->MadeCount(), 6) << "a sixth at once makes one more";
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_NE(shown[i], nullptr);
        EXPECT_EQ(shown[i]->Slot(), static_cast<int>(i)) << "each stands in its own place";
        // Places run downwards from 0 in steps of the spacing: slot 0 stands at 0, slot 2 at minus
        // twice the spacing.
        EXPECT_FLOAT_EQ(shown[i]->GetComponent<Engine::RectTransform>()->AnchoredPosition().y,
                        -popUps->spacing * static_cast<float>(i));
    }
    EXPECT_EQ(shown[2]->targetQuestDescription->GetText(), "<color=#FFE066FF>Quest 2</color> is cleared!");
    EXPECT_EQ(shown[2]->targetQuestImage->Sprite(), "can_apple");

    Frames(60);
    EXPECT_EQ(popUps->ShownCount(), 6) << "still playing after a second";
    // 180 frames in all since the six were asked for. No frame ran between the requests, so all of
    // them have had the same time to finish.
    Frames(120);
    EXPECT_EQ(popUps->ShownCount(), 0) << "each went back by itself";
    // The pool switches pop-ups off and keeps them, which is why the pointers gathered above can
    // still be read here.
    for (auto* p : shown) EXPECT_FALSE(p->GameObject()->ActiveSelf());

    // All six went back into the pool: six at once again make none.
    std::vector<UI_Panel_QuestClearThumbnail_PopUp_Item*> again;
    // The same quest six times over: repeats are not merged, each request takes a pop-up of its
    // own. With six made by now, a seventh would show that one had not come back.
    for (int i = 0; i < 6; ++i) again.push_back(popUps->GetQuestClearThumbnailPopUp(Quest(9, 1, 1)));
    EXPECT_EQ(popUps->MadeCount(), 6) << "taken from the pool, not made";
    // Places are freed along with the pop-ups, so numbering starts from 0 again instead of going
    // on at 6.
    EXPECT_EQ(again[0]->Slot(), 0);
    EXPECT_TRUE(again[0]->GameObject()->ActiveSelf());
}

}  // namespace
