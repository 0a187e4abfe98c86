// The tutorial: its steps and the events that move them, the speech bubble, the introductory
// panel and its flags, where a saved game takes the tutorial up, and the pointing hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Render/Camera.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Managers/GameManager.h"
#include "Support/ContentTypes.h"
#include "UI/Tutorial/TutorialHand.h"
#include "UI/Tutorial/TutorialMoudle.h"
#include "UI/Tutorial/TutorialProgress.h"
#include "UI/Tutorial/UI_Panel_Tutorial_Initial.h"
#include "UI/Tutorial/UI_Panel_Tutorial_Joystick.h"
#include "UI/Tutorial/UI_Tutorial.h"
#include "UI/TutorialReports.h"

namespace {

using State = TutorialProcessState;
// Runs the tutorial's module, speech bubble, introduction and hand in a small world made of the
// shipped display and a fresh save, mostly without a stage. Tests fill the save through Record,
// place a module with their own or the shipped steps, then send events with TutorialReports or tap
// buttons by path. The module begins on its first frame, so save and steps have to be ready by
// then. Other tests drive the hand alone, ask TutorialProgress directly where a save resumes, or
// check the shipped steps.
constexpr float Frame = 1.f / 60.f;
// Where the tutorial's parts sit in the display; Tap puts it before short paths such as
// "Bubble/Next".
const std::string kTutorial = "UI_HUD/BranchCanvasTutorial/UI_Tutorial/";

// Leaves target and handPlace unset: such a step completes on a report without a key, and the hand
// goes to the fixed position given here.
TutorialOnceTime Step(State state, std::vector<std::string> talk, Engine::Vector3 hand = {}) {
    TutorialOnceTime step;
    step.processState = state;
    step.talk = std::move(talk);
    step.handPosition = hand;
    return step;
}

// The game's heads-up display (which carries the tutorial's bubble, hand and panels) over a
// game root on a fresh save, and a camera looking at the origin.
class TutorialTest : public ::testing::Test {
protected:
    // The content is loaded once for the whole suite and shared by its tests; each test builds its
    // own world on it.
    static void SetUpTestSuite() {
        content = new Engine::ContentSet(TestSupport::GameContentTypes());
        content->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(TestSupport::WithoutShowcase(content->Errors()).empty());
        Engine::Time::SetMaximumDeltaTime(1.f);
        // Comes before the GameManager is created, so that the manager starts on this test's empty
        // folder and not on a real save. TearDown takes the setting back, since the folder lasts
        // only as long as the test.
        GameManager::ConfigureSaveFolder(dir.path);
        world.UseContent(*content);
        scenes.CreateGameObject("GameRoot")->AddComponent<GameManager>();
        Engine::GameObject* cam = scenes.CreateGameObject("Main Camera");
        camera = cam->AddComponent<Engine::Camera>();
        // Half the height of the view, so 18 world units fill the 1280 canvas units from bottom to
        // top. The hand tests build their scale on this.
        camera->SetOrthographicSize(9.f);
        scenes.Instantiate(*content->FindTemplate("UI_HUD"));
        bubble = scenes.FindObjectOfType<UI_Tutorial>(true);
        intro = scenes.FindObjectOfType<UI_Panel_Tutorial_Initial>(true);
        hand = scenes.FindObjectOfType<TutorialHand>(true);
        hint = scenes.FindObjectOfType<UI_Panel_Tutorial_Joystick>(true);
        ASSERT_TRUE(bubble && intro && hand && hint);
    }
    void TearDown() override { GameManager::ConfigureSaveFolder(std::nullopt); }

    SaveRecord& Record() { return GameManager::Instance()->SaveRecord(); }
    // A tutorial module with these steps, begun as the stage's first frame begins it.
    TutorialMoudle* Module(std::vector<TutorialOnceTime> steps) {
        auto* module = scenes.CreateGameObject("Tutorial")->AddComponent<TutorialMoudle>();
        // Set before the frame runs, because the module picks its starting step on that frame.
        module->tutorialSettings.tutorialOnceTimes = std::move(steps);
        Frames(1);
        return module;
    }
    // The shipped first stage's module, as the stage places it.
    TutorialMoudle* StageModule() {
        Engine::GameObject* go = scenes.Instantiate(*content->FindTemplate("Tutorial_Stage1"));
        Frames(1);
        return go->GetComponent<TutorialMoudle>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(Frame);
    }
    bool BubbleShown() const { return bubble->GameObject()->ActiveInHierarchy(); }
    bool HandShown() const { return hand->GameObject()->ActiveInHierarchy(); }
    std::string BubbleText() const { return bubble->talksTxt->GetText(); }
    // False when the button cannot be tapped, for instance because the bubble that holds it is
    // closed.
    bool Tap(const std::string& path) { return Engine::UI::TapButtonAtPath(scenes, kTutorial + path); }
    // All three page flags together stand for an introduction read to its end, so a module started
    // afterwards goes straight to its steps.
    void ReadIntro() {
        Record().first_tutorial_tap = Record().second_tutorial_tap = Record().third_tutorial_tap = true;
    }

    static inline Engine::ContentSet* content = nullptr;
    // Declared before the world so that it is destroyed after it. The references below reach into
    // the world and therefore have to follow it, and the component pointers are owned by its
    // scenes.
    StorageTest::TempFolder dir;
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    Engine::Camera* camera = nullptr;
    UI_Tutorial* bubble = nullptr;
    UI_Panel_Tutorial_Initial* intro = nullptr;
    TutorialHand* hand = nullptr;
    UI_Panel_Tutorial_Joystick* hint = nullptr;
};

TEST_F(TutorialTest, OnlyTheCurrentStepsEventMovesItOnAndTheLastEndsTheTutorial) {
    ReadIntro();
    TutorialMoudle* module = Module({Step(State::UnlockFirstKillApple, {"Beat a monster"}, {1, 2, 0}),
                                     Step(State::UnlockFirstProduct, {"Pick up a can"}, {3, 4, 0})});
    ASSERT_EQ(module->CurrentStep(), 0);
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(BubbleText(), "Beat a monster");
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(hand->Target(), (Engine::Vector3{1, 2, 0}));

    // Two wrong events: one that belongs to the next step and one that belongs to no step here.
    // Neither may move the tutorial or be kept for later.
    TutorialReports::ComplateThing(State::UnlockFirstProduct);
    TutorialReports::ComplateThing(State::UnlockProduceB);
    EXPECT_EQ(module->CurrentStep(), 0) << "another step's event is ignored";
    TutorialReports::ComplateThing(State::UnlockFirstKillApple);
    EXPECT_EQ(module->CurrentStep(), 1);
    EXPECT_EQ(BubbleText(), "Pick up a can");
    EXPECT_EQ(hand->Target(), (Engine::Vector3{3, 4, 0}));
    EXPECT_FALSE(Record().InitialTutorialClear);
    // Had the early UnlockFirstProduct been stored, step 1 would have completed as soon as it
    // began. Repeating the finished step's event must change nothing either.
    TutorialReports::ComplateThing(State::UnlockFirstKillApple);
    EXPECT_EQ(module->CurrentStep(), 1) << "the ignored early report was not remembered either";

    TutorialReports::ComplateThing(State::UnlockFirstProduct);
    EXPECT_TRUE(module->Finished());
    EXPECT_FALSE(BubbleShown());
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(Record().InitialTutorialClear) << "the save says it is done";

    // Forced back on, so that the check below proves the report hides the bubble and does not
    // merely find it still hidden.
    bubble->SetActive(true);
    TutorialReports::ComplateThing(State::UnlockFirstKillApple);
    EXPECT_FALSE(BubbleShown()) << "reports after the end keep the guides hidden";
    EXPECT_FALSE(HandShown());
}

TEST_F(TutorialTest, BubbleTapsShowTheNextSentencesThenCloseItWhileTheHandStays) {
    ReadIntro();
    // Three sentences take three taps: two to turn to "Two" and "Three", and a last one to close
    // the bubble.
    Module({Step(State::UnlockFirstKillApple, {"One", "Two", "Three"})});
    EXPECT_EQ(BubbleText(), "One");
    ASSERT_TRUE(Tap("Bubble/Next"));
    EXPECT_EQ(BubbleText(), "Two");
    ASSERT_TRUE(Tap("Bubble/Next"));
    EXPECT_EQ(BubbleText(), "Three");
    EXPECT_TRUE(BubbleShown());
    ASSERT_TRUE(Tap("Bubble/Next"));
    EXPECT_FALSE(BubbleShown());
    EXPECT_TRUE(HandShown()) << "the step still waits; the hand stays";
    // With the bubble closed its button is out of reach, so the tap finds nothing to press.
    EXPECT_FALSE(Tap("Bubble/Next"));

    bubble->PlaySentence({"Again"});
    EXPECT_TRUE(BubbleShown());
    // The earlier talk ended on its third sentence; a new one has to start again from index 0.
    EXPECT_EQ(bubble->CurrentTalkIndex(), 0);
    EXPECT_EQ(BubbleText(), "Again");
    bubble->PlaySentence({});
    EXPECT_FALSE(BubbleShown()) << "nothing to say, nothing shown";
}

TEST_F(TutorialTest, IntroductoryPanelSetsAFlagPerPageAndRaisesItsExitAfterTheLast) {
    intro->_scripts = {"Page one", "Page two"};
    intro->GameObject()->SetActive(true);
    // No module opens the panel here, so the test does it by hand: references first, then the exit
    // subscription, and Initialize last, which shows page one and sets its flag.
    intro->RegisterReference();
    int exits = 0;
    intro->OnClickExitButton.Subscribe([&exits] { ++exits; });
    intro->Initialize();
    EXPECT_EQ(intro->_text->GetText(), "Page one");
    EXPECT_TRUE(Record().first_tutorial_tap);
    EXPECT_FALSE(Record().second_tutorial_tap);
    ASSERT_TRUE(Tap("Intro/Tap"));
    EXPECT_EQ(intro->_text->GetText(), "Page two");
    EXPECT_TRUE(Record().second_tutorial_tap);
    EXPECT_EQ(exits, 0);
    // True as soon as the last page is up, although the exit is raised only by the next tap; exits
    // is still 0 at this point.
    EXPECT_TRUE(intro->IsEnded());
    ASSERT_TRUE(Tap("Intro/Tap"));
    EXPECT_EQ(exits, 1);
    // Flags follow the pages shown, so two pages leave the third flag unset.
    EXPECT_FALSE(Record().third_tutorial_tap);

    // Four pages: the third sets its flag, the fourth has none.
    Record() = SaveRecord{};
    // The save was reset just above, so flags left from the first run cannot satisfy the checks.
    // The subscription stays, which is why exits counts on from 1.
    intro->_scripts = {"1", "2", "3", "4"};
    intro->Initialize();
    // Three taps from page "1" lead to page "4", so the exit has not been raised again yet.
    for (int i = 0; i < 3; ++i) Tap("Intro/Tap");
    EXPECT_TRUE(Record().first_tutorial_tap && Record().second_tutorial_tap && Record().third_tutorial_tap);
    EXPECT_EQ(intro->_text->GetText(), "4");
    EXPECT_EQ(exits, 1);
    Tap("Intro/Tap");
    EXPECT_EQ(exits, 2);
}

TEST_F(TutorialTest, AFirstRunPagesThroughTheIntroductionThenTheStepsStartWithTheJoystickHint) {
    TutorialMoudle* module = StageModule();
    ASSERT_TRUE(module->IntroShowing());
    EXPECT_TRUE(intro->GameObject()->ActiveInHierarchy());
    EXPECT_FALSE(BubbleShown());
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(hint->GameObject()->ActiveInHierarchy());
    // Read from the content, so the test holds for an introduction of any length of at least one
    // page.
    const size_t pages = intro->_scripts.size();
    ASSERT_GE(pages, 1u);
    // One tap a page: with three pages, two taps turn them and the third closes the panel and
    // starts the steps.
    for (size_t i = 0; i < pages; ++i) ASSERT_TRUE(Tap("Intro/Tap"));
    EXPECT_FALSE(module->IntroShowing());
    EXPECT_FALSE(intro->GameObject()->ActiveInHierarchy());
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(BubbleText(), module->tutorialSettings.tutorialOnceTimes[0].talk[0]);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(hint->GameObject()->ActiveInHierarchy());
    // Expected whatever the number of pages, although the panel by itself leaves this flag unset
    // when it has only two.
    EXPECT_TRUE(Record().third_tutorial_tap);

    // The hint's animation starts as it shows, and it goes once the player steers.
    Frames(2);
    // Asserted first because the next line goes through this pointer.
    ASSERT_NE(hint->Animator(), nullptr);
    EXPECT_TRUE(hint->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Pulse"));
}

TEST_F(TutorialTest, TheJoystickHintGoesOnceThePlayerSteers) {
    auto* joystick = scenes.CreateGameObject("Joystick")->AddComponent<Engine::Joystick>();
    hint->GameObject()->SetActive(true);
    // Without steering the hint has to survive these frames; otherwise its going below would prove
    // nothing about the joystick.
    Frames(2);
    EXPECT_TRUE(hint->GameObject()->ActiveInHierarchy());
    joystick->SetScriptedDirection({1, 0});
    Frames(1);
    EXPECT_FALSE(hint->GameObject()->ActiveInHierarchy());
}

TEST_F(TutorialTest, AnIntroductionAlreadyReadIsNotShownAgain) {
    ReadIntro();
    TutorialMoudle* module = StageModule();
    EXPECT_FALSE(module->IntroShowing());
    EXPECT_FALSE(intro->GameObject()->ActiveInHierarchy());
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(module->CurrentStep(), 0);
}

TEST_F(TutorialTest, ATutorialDoneIsSkipped) {
    // Set before the module is placed, because the module decides on its first frame whether there
    // is anything left to do.
    Record().InitialTutorialClear = true;
    TutorialMoudle* module = StageModule();
    EXPECT_TRUE(module->Finished());
    EXPECT_FALSE(module->IntroShowing());
    EXPECT_FALSE(intro->GameObject()->ActiveInHierarchy());
    EXPECT_FALSE(BubbleShown());
    EXPECT_FALSE(HandShown());
    // This is the first step's own event, the one most likely to wake the guides if the module
    // were still listening for it.
    TutorialReports::ComplateThing(State::UnlockProduceA);
    EXPECT_FALSE(BubbleShown());
    EXPECT_FALSE(HandShown());
}

// The saved states a player may leave, each step's event on top of the ones before, and the
// ones where a later event came first: the tutorial takes up at the first step that has not
// happened, never past it.
TEST_F(TutorialTest, ASavedGameTakesTheTutorialUpAtTheFirstStepThatHasNotHappened) {
    auto kitchen = [](SaveRecord& r) { r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active; };
    auto meadow = [](SaveRecord& r) { r.HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active; };
    auto kill = [](SaveRecord& r) { r.first_monster_kill = true; };
    using Fill = std::function<void(SaveRecord&)>;
    // Joins several edits into one that applies them in order. They are copied into a vector
    // because the array behind an initializer_list is gone once the call is over, while the
    // returned function runs later.
    auto all = [](std::initializer_list<Fill> fills) {
        return Fill([list = std::vector<Fill>(fills)](SaveRecord& r) {
            for (const Fill& f : list) f(r);
        });
    };
    const Fill upToKill = all({kitchen, meadow, kill});
    struct Case {
        const char* name;
        Fill fill;
        int step;
    };
    // The number is the index of the step to resume at, and 6 means that none is left. Later signs
    // can stand for earlier steps: a can on the stand gives 5, since it must have been picked up
    // first. They do not make up for a zone that is still locked: a sale with the kitchen open but
    // no meadow gives 1.
    const Case cases[] = {
        {"a fresh save", [](SaveRecord&) {}, 0},
        {"only the desk, which is always open",
         [](SaveRecord& r) { r.BuildingActiveStatuses["ManagementDesk"] = EActiveStatus::Active; }, 0},
        {"the kitchen still locked",
         [](SaveRecord& r) { r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Standby; }, 0},
        {"another kitchen open, not the step's",
         [](SaveRecord& r) { r.BuildingActiveStatuses["KitchenB_B"] = EActiveStatus::Active; }, 0},
        {"the kitchen open", kitchen, 1},
        {"the meadow open and monsters killed, the kitchen still locked", all({meadow, kill}), 0},
        {"kitchen and meadow open", all({kitchen, meadow}), 2},
        {"a monster killed too", upToKill, 3},
        {"the player carries fruit only", all({upToKill, [](SaveRecord& r) { r.CreatureItems["Player"]["Material_A"] = 2; }}), 3},
        {"cans in the kitchen only",
         all({upToKill, [](SaveRecord& r) { r.BuildingOutputItems["KitchenA_A"]["ProductA_A"] = 3; }}), 3},
        {"the player carries the first can", all({upToKill, [](SaveRecord& r) { r.CreatureItems["Player"]["ProductA_A"] = 2; }}), 4},
        {"cans on the stand (picked up before)",
         all({upToKill, [](SaveRecord& r) { r.BuildingOutputItems["StandA_A"]["ProductA_A"] = 1; }}), 5},
        {"coins on the desk", all({upToKill, [](SaveRecord& r) { r.BuildingOutputItems["ManagementDesk"]["Money"] = 4; }}), 6},
        {"a sale made", all({upToKill, [](SaveRecord& r) { r.first_food_sales = true; }}), 6},
        {"a sale made, the meadow never bought", all({kitchen, [](SaveRecord& r) { r.first_food_sales = true; }}), 1},
    };
    // No frame is run, so the module never begins; it only lends its step list to the direct calls
    // below.
    Engine::GameObject* placed = scenes.Instantiate(*content->FindTemplate("Tutorial_Stage1"));
    const auto steps = placed->GetComponent<TutorialMoudle>()->tutorialSettings.tutorialOnceTimes;
    ASSERT_EQ(steps.size(), 6u);
    for (const Case& c : cases) {
        // A new record for each row, so nothing filled in for one case carries over to the next.
        SaveRecord record;
        c.fill(record);
        EXPECT_EQ(TutorialProgress::RestartStep(steps, record), c.step) << c.name;
    }
}

// Opening the orange kitchen does not open the apple one; a step whose event came early is
// passed over when its turn comes.
TEST_F(TutorialTest, AStepCountsOnlyItsOwnTargetAndStepsThatAlreadyHappenedArePassedOver) {
    ReadIntro();
    TutorialOnceTime openKitchen = Step(State::UnlockProduceA, {"Open the apple kitchen"});
    openKitchen.target = "KitchenA_A";
    TutorialOnceTime openMeadow = Step(State::UnlockHuntingA, {"Open the meadow"});
    openMeadow.target = "HuntingZone_A";
    // The second and third steps are marked as done in the save before the module begins, while
    // the first is not. The module must therefore wait at 0 and not jump ahead.
    Record().HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active;
    Record().first_monster_kill = true;
    TutorialMoudle* module = Module({openKitchen, openMeadow, Step(State::UnlockFirstKillApple, {"Beat one"}),
                                     Step(State::UnlockFirstProduct, {"Pick up a can"})});
    ASSERT_EQ(module->CurrentStep(), 0) << "the kitchen never opened";

    // The event is right but the key is wrong. The empty key counts as wrong too: a step with a
    // target does not accept a report that names no zone.
    for (const char* other : {"KitchenB_B", "StandA_A", ""}) {
        TutorialReports::ComplateThing(State::UnlockProduceA, other);
        EXPECT_EQ(module->CurrentStep(), 0) << "'" << other << "' is not the step's kitchen";
    }
    // The save is brought up to date before the report, so that the record and the event agree
    // when the module looks for its next step.
    Record().BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
    TutorialReports::ComplateThing(State::UnlockProduceA, "KitchenA_A");
    // From 0 the module passes over 1, the open meadow, and 2, the recorded kill, and stops at 3,
    // for which the save holds no sign yet.
    EXPECT_EQ(module->CurrentStep(), 3) << "the meadow and the kill happened already";
    EXPECT_EQ(BubbleText(), "Pick up a can");
}

TEST_F(TutorialTest, TheStageModuleStartsWhereTheSaveLeftOffAndEndsAtOnceWhenAllHappened) {
    ReadIntro();
    Record().BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
    Record().HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active;
    TutorialMoudle* module = StageModule();
    EXPECT_EQ(module->CurrentStep(), 2) << "kitchen and meadow open: the next thing is the first kill";
    EXPECT_FALSE(module->IntroShowing()) << "not a new player";
    EXPECT_EQ(BubbleText(), module->tutorialSettings.tutorialOnceTimes[2].talk[0]);
    EXPECT_FALSE(hint->GameObject()->ActiveInHierarchy()) << "the hint is for the first step";
    EXPECT_FALSE(Record().InitialTutorialClear);
    // Removes the first module and runs a frame before another is placed, so that only one of them
    // answers to the shared bubble, hand and save.
    scenes.Destroy(module->GameObject());
    Frames(1);

    // Assigned through the reference, so the manager's own record is emptied and the second start
    // sees only what is set below.
    Record() = SaveRecord{};
    Record().BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
    Record().HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active;
    Record().first_monster_kill = true;
    // The sale covers the last three steps and the flags above cover the first three, so the
    // restart index is 6, equal to the number of steps, and the tutorial ends at once.
    Record().first_food_sales = true;
    module = StageModule();
    EXPECT_TRUE(module->Finished());
    EXPECT_TRUE(Record().InitialTutorialClear) << "a game past the desk is past the tutorial";
    EXPECT_FALSE(intro->GameObject()->ActiveInHierarchy());
    EXPECT_FALSE(BubbleShown());
}

TEST_F(TutorialTest, ReportsOfTheStagesStartUpDoNotCount) {
    // The desk reports its pile when the stage starts; the step that waits for serving at the
    // desk must not take that for a sale.
    ReadIntro();
    // The tutorial stands at the desk step.
    Record().BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
    Record().HuntingZoneActiveStatuses["HuntingZone_A"] = EActiveStatus::Active;
    Record().first_monster_kill = true;
    // A can on the stand shows that picking up and stocking are done, which leaves step 5, serving
    // at the desk.
    Record().BuildingOutputItems["StandA_A"]["ProductA_A"] = 1;
    // Placed by hand, not through StageModule, because the early report has to fall between the
    // placing and the module's first frame.
    Engine::GameObject* placed = scenes.Instantiate(*content->FindTemplate("Tutorial_Stage1"));
    auto* module = placed->GetComponent<TutorialMoudle>();
    TutorialReports::ComplateThing(State::UnlockFirstCounter);  // during the stage's start-up
    Frames(1);
    EXPECT_EQ(module->CurrentStep(), 5);
    // The same event as before; only its timing differs. Now that the module has begun, it
    // completes the last step.
    TutorialReports::ComplateThing(State::UnlockFirstCounter);  // a real payment
    EXPECT_TRUE(module->Finished());
    EXPECT_TRUE(Record().InitialTutorialClear);
}

TEST_F(TutorialTest, TheHandPointsAtItsPlaceOnScreenAndFromTheEdgeWhileItIsOff) {
    // No module runs in this test, so the hand is switched on and aimed directly.
    hand->GameObject()->SetActive(true);
    camera->Transform()->SetPosition({0, 0, 0});
    hand->PointAt({2, 1, 0});
    // 9 world units are half of 1280 px: about 71 px a unit; the canvas has y up.
    const float ppu = 1280.f / 18.f;
    // The camera looks at the origin, which is the canvas middle (360, 640). The place (2, 1) lies
    // 142 units right of it and 71 up, at about (502, 711).
    const Engine::Vector2 spot{360.f + 2 * ppu, 640.f + 1 * ppu};
    Engine::Image* finger = hand->pointer.Get();
    EXPECT_TRUE(hand->OnScreen());
    EXPECT_EQ(finger->Sprite(), "pointer");
    EXPECT_NEAR(hand->FingerPosition().x, spot.x, 0.5f);
    // The finger stays reach above the spot and its bobbing only adds to that, so the height is
    // checked as a range from reach to reach plus bobAmplitude.
    EXPECT_GE(hand->FingerPosition().y, spot.y + hand->reach - 0.5f) << "above the spot, pointing down at it";
    EXPECT_LE(hand->FingerPosition().y, spot.y + hand->reach + hand->bobAmplitude + 0.5f);

    struct Case {
        const char* name;
        Engine::Vector3 camera;
        const char* sprite;
        int edge;  // which coordinate sits on the edge: 0 left, 1 right, 2 bottom, 3 top
    };
    // Each camera position shares one coordinate with the place (2, 1), so the way to it runs
    // straight along an axis and leads to exactly one edge.
    const Case cases[] = {
        {"camera far right: the place is left", {40, 1, 0}, "hand_left", 0},
        {"camera far left: right", {-40, 1, 0}, "hand_right", 1},
        {"camera far up: below", {2, 60, 0}, "pointer", 2},
        {"camera far down: above", {2, -60, 0}, "hand", 3},
    };
    for (const Case& c : cases) {
        camera->Transform()->SetPosition(c.camera);
        Frames(1);  // the hand follows the camera each frame
        EXPECT_FALSE(hand->OnScreen()) << c.name;
        // The bottom edge uses the same "pointer" sprite as a place in sight, so it takes OnScreen
        // above to tell the two apart.
        EXPECT_EQ(finger->Sprite(), c.sprite) << c.name;
        const Engine::Vector2 at = hand->FingerPosition();
        // The bobbing can shift the finger by its amplitude at the moment it is read; the half
        // unit is for rounding.
        const float wiggle = hand->bobAmplitude + 0.5f;
        switch (c.edge) {
            case 0:
                EXPECT_NEAR(at.x, hand->edgeMargin, wiggle) << c.name;
                break;
            case 1:
                EXPECT_NEAR(at.x, 720.f - hand->edgeMargin, wiggle) << c.name;
                break;
            case 2:
                // The bottom and the top have margins of their own, while left and right share
                // edgeMargin.
                EXPECT_NEAR(at.y, hand->bottomMargin, wiggle) << c.name;
                break;
            default:
                EXPECT_NEAR(at.y, 1280.f - hand->topMargin, wiggle) << c.name;
        }
        // Always inside the screen, clear of the panels at the top.
        EXPECT_GE(at.x, hand->edgeMargin - wiggle) << c.name;
        EXPECT_LE(at.x, 720.f - hand->edgeMargin + wiggle) << c.name;
        EXPECT_LE(at.y, 1280.f - hand->topMargin + wiggle) << c.name;
    }

    // Back at the start the place is in sight again, so the hand has to give up the edge and
    // return to pointing from above.
    camera->Transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(hand->OnScreen());
    EXPECT_EQ(finger->Sprite(), "pointer");
}

// Off screen, the finger waits where the line from the player (the middle of the screen) to
// its place leaves the screen; a pad of another zone there would seem to be meant, so the
// finger comes in along the line until it is clear of it.
TEST_F(TutorialTest, OffScreenTheFingerPointsAlongTheWayAndKeepsClearOfOtherPads) {
    hand->GameObject()->SetActive(true);
    camera->Transform()->SetPosition({0, 0, 0});
    const float ppu = 1280.f / 18.f;  // canvas units a world unit
    // Twice as far left as up. From the middle the line is only 180 canvas units higher after the
    // 360 to the left side, so it leaves there and not at the top.
    const Engine::Vector3 target{-20, 10, 0};
    const Engine::Vector2 middle{360.f, 640.f};
    const Engine::Vector2 way = Engine::Vector2{target.x, target.y}.Normalized();
    // Holds only while the camera stays at the origin, as it does throughout this test.
    auto canvas = [&](Engine::Vector3 w) { return middle + Engine::Vector2{w.x, w.y} * ppu; };
    auto offTheLine = [&](Engine::Vector2 at) {
        const Engine::Vector2 d = at - middle;
        // The cross product with a unit vector is the distance from the line: (-360, 180) lies on
        // the way and gives 0, while a point beside the way gives how far off it is.
        return std::fabs(d.x * way.y - d.y * way.x);  // distance from the line
    };
    hand->PointAt(target);
    Frames(1);
    ASSERT_FALSE(hand->OnScreen());
    EXPECT_EQ(hand->pointer->Sprite(), "hand_left");
    // Kept as the reference for the checks below: first where the pads go, then how far the finger
    // has come in.
    const Engine::Vector2 atEdge = hand->FingerPosition();
    EXPECT_NEAR(atEdge.x, hand->edgeMargin, hand->bobAmplitude + 0.5f) << "where the line leaves the screen";
    EXPECT_LT(offTheLine(atEdge), hand->bobAmplitude + 1.f);

    // Another zone's pad right there, and one a little further in.
    const Engine::Vector3 besideIt{(atEdge.x - middle.x) / ppu, (atEdge.y - middle.y) / ppu, 0};
    // World positions count from the middle here, so scaling by 0.8 stays on the same line at four
    // fifths of the distance. A finger backing away from the first pad may thus meet the second
    // and has to clear both.
    const Engine::Vector3 further = besideIt * 0.8f;
    for (const auto& avoided : {std::vector<Engine::Vector3>{besideIt}, std::vector<Engine::Vector3>{besideIt, further}}) {
        hand->SetAvoided(avoided);
        Frames(1);
        const Engine::Vector2 at = hand->FingerPosition();
        for (const Engine::Vector3& pad : avoided)
            EXPECT_GE(Engine::Vector2::Distance(at, canvas(pad)), hand->keepClear - hand->bobAmplitude) << "clear of it";
        EXPECT_LT(offTheLine(at), hand->bobAmplitude + 1.f) << "still on the way";
        // Closer to the middle than before, so the finger made room by coming in along the line
        // and not by slipping outwards.
        EXPECT_LT(Engine::Vector2::Distance(at, middle), Engine::Vector2::Distance(atEdge, middle));
        EXPECT_EQ(hand->pointer->Sprite(), "hand_left");
    }
    hand->SetAvoided({});
}

TEST_F(TutorialTest, TheFirstStagesStepsAreTheSixReportedEventsInOrder) {
    Engine::GameObject* placed = scenes.Instantiate(*content->FindTemplate("Tutorial_Stage1"));
    const auto& steps = placed->GetComponent<TutorialMoudle>()->tutorialSettings.tutorialOnceTimes;
    const std::vector<State> order{State::UnlockProduceA,          State::UnlockHuntingA,
                                   State::UnlockFirstKillApple,    State::UnlockFirstProduct,
                                   State::UnlockFirstPlacePorduce, State::UnlockFirstCounter};
    // Stops the test on a mismatch, because the loop below reads order at every index of steps.
    ASSERT_EQ(steps.size(), order.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].processState, order[i]) << "step " << i;
        EXPECT_FALSE(steps[i].talk.empty()) << "step " << i;
        // The shipped steps name a place instead of a fixed position, so the hand can look it up
        // on the stage's own zones.
        EXPECT_FALSE(steps[i].handPlace.empty()) << "step " << i;
    }
    // The two steps that open a zone have to name it; without the key, opening some other kitchen
    // could not be told from opening this one.
    EXPECT_EQ(steps[0].target, "KitchenA_A");
    EXPECT_EQ(steps[1].target, "HuntingZone_A");
}

TEST_F(TutorialTest, StepsWithoutSentencesOrEventsAreNamedByTheContentCheck) {
    // Needs no scene or frame: the check works on the module's settings and the catalogs passed to
    // it.
    TutorialMoudle module;
    std::vector<std::string> problems;
    module.CheckContentNames(content->Catalogs(), problems);
    EXPECT_EQ(problems,
              std::vector<std::string>{"tutorialSettings/tutorialOnceTimes: expected at least one step, got none"});
    // A complete step, placed last in the list to show that the check says nothing about it.
    TutorialOnceTime named = Step(State::UnlockHuntingA, {"x"});
    named.target = "HuntingZone_A";
    // One gap each: step 0 has no sentence, step 1 no event, and step 2 opens a zone without
    // naming it. Step 0 has no target either, but a kill opens no zone, so that is not reported.
    module.tutorialSettings.tutorialOnceTimes = {Step(State::UnlockFirstKillApple, {}), Step(State::None, {"x"}),
                                                 Step(State::UnlockProduceA, {"x"}), named};
    // Emptied so that the comparison below sees only what the second check finds.
    problems.clear();
    module.CheckContentNames(content->Catalogs(), problems);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "tutorialSettings/tutorialOnceTimes/0/talk: expected at least one sentence, got none",
                            "tutorialSettings/tutorialOnceTimes/1/processState: expected the event that completes "
                            "the step, got None",
                            "tutorialSettings/tutorialOnceTimes/2/target: expected the key of the zone the step opens, "
                            "got none"}));
}

}  // namespace
