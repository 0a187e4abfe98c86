/*
 * Checks the inventory, capacity and level views against view models, on labels built in code and
 * without any content. A test binds a view, pushes numbers through UpdateValues and reads back
 * text, visibility and bar fill. Binding draws the inventory view's current counts, and later
 * changes redraw it through notifications. Several tests push values in sequence, because hidden
 * labels keep their last text and the order of pushes matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/InventoryPanels/LevelView.h"

using namespace UI::InventoryPanels;
using Engine::GameObject;
using Engine::Text;

namespace {

// Every label starts with the same placeholder, so a test can tell one the view never wrote to
// from one it has drawn.
Text* MakeLabel(Engine::SceneManager& scenes, const char* name, GameObject* parent, bool active = true) {
    GameObject* go = scenes.CreateGameObject(name, parent->Transform());
    go->AddComponent<Engine::RectTransform>();
    Text* text = go->AddComponent<Text>();
    text->SetText("(scene text)");
    go->SetActive(active);
    return text;
}

// --- carried goods ---------------------------------------------------------------------------

class InventoryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* row = scenes.CreateGameObject("InventoryRow");
        view = row->AddComponent<InventoryView>();
        // The labels array follows the order of the first six counts, so labels[i] belongs to
        // count i in Push.
        view->TomatoText = labels[0] = MakeLabel(scenes, "TomatoText", row);
        view->CucumberText = labels[1] = MakeLabel(scenes, "CucumberText", row);
        view->BeanText = labels[2] = MakeLabel(scenes, "BeanText", row);
        view->TomatoCanText = labels[3] = MakeLabel(scenes, "TomatoCanText", row);
        view->CucumberCanText = labels[4] = MakeLabel(scenes, "CucumberCanText", row);
        view->BeanCanText = labels[5] = MakeLabel(scenes, "BeanCanText", row);
    }
    // Counts in the view model's order, the stew can last.
    void Push(std::vector<int> c) { viewModel.UpdateValues(c[0], c[1], c[2], c[3], c[4], c[5], c[6]); }
    // Reads the label's own active flag, which is what the view switches.
    bool Shown(int i) const { return labels[i]->GameObject()->ActiveSelf(); }

    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    InventoryModel model;
    InventoryViewModel viewModel{model};
    InventoryView* view = nullptr;
    Text* labels[6] = {};
};

TEST_F(InventoryViewTest, EachCountDrawsItsIconAndNumberIntoItsOwnLabel) {
    view->BindViewModel(&viewModel);
    const char* tags[6] = {"<sprite=6>", "<sprite=109>", "<sprite=98>", "<sprite=104>", "<sprite=31>", "<sprite=75>"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Round i sets only count i, to 3 + i: round 0 expects "<sprite=6> 3" and round 1
        // "<sprite=109> 4". The push also zeroes the previous round's count, so that label has to
        // hide again.
        std::vector<int> counts(7, 0);
        counts[static_cast<size_t>(i)] = 3 + i;
        Push(counts);
        EXPECT_EQ(labels[i]->GetText(), std::string(tags[i]) + " " + std::to_string(3 + i));
        for (int j = 0; j < 6; ++j) EXPECT_EQ(Shown(j), j == i) << "label " << j;
    }
}

// The labels start out visible, so it is the binding itself that must hide them, with no count
// ever changing.
TEST_F(InventoryViewTest, BindingWithNothingCarriedHidesEveryLabelAndKeepsTheirText) {
    view->BindViewModel(&viewModel);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Shown(i)) << i;
        EXPECT_EQ(labels[i]->GetText(), "(scene text)");
    }
}

TEST_F(InventoryViewTest, ACountThatDropsToZeroHidesAndComesBackWithTheNewNumber) {
    view->BindViewModel(&viewModel);
    Push({0, 0, 0, 4, 0, 0, 0});
    Push({0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(Shown(3));
    EXPECT_EQ(labels[3]->GetText(), "<sprite=104> 4") << "a hidden label keeps its last text";
    Push({0, 0, 0, 7, 0, 0, 0});
    EXPECT_TRUE(Shown(3));
    EXPECT_EQ(labels[3]->GetText(), "<sprite=104> 7");
}

// Stew is the seventh count and has no label. The view model must still report it, and its
// notification must not show one of the other six.
TEST_F(InventoryViewTest, StewCansAreCountedButNeverShown) {
    view->BindViewModel(&viewModel);
    Push({0, 0, 0, 0, 0, 0, 5});
    EXPECT_EQ(viewModel.TomatoStewCanCount(), 5);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Shown(i)) << i;
}

// Nothing is pushed after the binding, so the view can't rely on notifications alone; it has to
// read the current counts when bound.
TEST_F(InventoryViewTest, CountsPushedBeforeBindingAreDrawnWhenBound) {
    Push({2, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(labels[0]->GetText(), "(scene text)") << "an unbound view is not drawn";
    view->BindViewModel(&viewModel);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(labels[0]->GetText(), "<sprite=6> 2");
}

// The first push changes three counts and gives three names, in the order tomato, bean, stew. The
// second is identical and must add nothing, or views would redraw for no reason.
TEST_F(InventoryViewTest, ModelAnnouncesOnlyChangedCountsInDeclarationOrder) {
    std::vector<std::string> heard;
    viewModel.PropertyChanged.Subscribe(
        [&](Modules::DesignPatterns::MVVMs::BaseModel*,
            const Modules::DesignPatterns::MVVMs::PropertyChangedEventArgs& e) { heard.emplace_back(e.PropertyName); });
    Push({1, 0, 2, 0, 0, 0, 3});
    Push({1, 0, 2, 0, 0, 0, 3});
    EXPECT_EQ(heard, (std::vector<std::string>{"TomatoCount", "BeanCount", "TomatoStewCanCount"}));
}

TEST_F(InventoryViewTest, PackedRowFillsItsSlotsFromTheFirstWithTheShownGoods) {
    // Spreads the six labels at x 0, 100 and so on to 500 before packing is turned on; these
    // positions are the slots that the shown labels are packed into.
    for (int i = 0; i < 6; ++i)
        labels[i]->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({100.f * static_cast<float>(i), 0.f});
    view->SetPackShownLabels(true);
    view->BindViewModel(&viewModel);
    auto x = [&](int i) { return labels[i]->GetComponent<Engine::RectTransform>()->AnchoredPosition().x; };

    Push({0, 0, 2, 0, 0, 5, 0});
    EXPECT_FLOAT_EQ(x(2), 0.f);
    EXPECT_FLOAT_EQ(x(5), 100.f);
    // Tomato comes before the other two in the order, so it takes slot 0, and bean and bean can
    // each move one slot on, to 100 and 200.
    Push({1, 0, 2, 0, 0, 5, 0});
    EXPECT_FLOAT_EQ(x(0), 0.f);
    EXPECT_FLOAT_EQ(x(2), 100.f);
    EXPECT_FLOAT_EQ(x(5), 200.f);
}

// --- carry capacity ----------------------------------------------------------------------------

class CapacityViewTest : public ::testing::Test {
protected:
    // The view, label and fill share one object below the player. The view can hide that object,
    // and the tests can hide the player above it, as two separate things.
    void SetUp() override {
        player = scenes.CreateGameObject("Player");
        GameObject* labelObject = scenes.CreateGameObject("CurrentInventoryCount", player->Transform());
        view = labelObject->AddComponent<CurrentInventoryCountView>();
        label = labelObject->AddComponent<Text>();
        label->SetText("(scene text)");
        fill = labelObject->AddComponent<Engine::Image>();
        fill->SetType(Engine::EImageType::Filled);
        view->SetText(label);
        view->SetFill(fill);
    }
    // ActiveSelf and not ActiveInHierarchy: it gives the view's own choice even while the player
    // is hidden.
    bool Shown() const { return view->GameObject()->ActiveSelf(); }

    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    CurrentInventoryCountModel model;
    CurrentInventoryCountViewModel viewModel{model};
    GameObject* player = nullptr;
    CurrentInventoryCountView* view = nullptr;
    Text* label = nullptr;
    Engine::Image* fill = nullptr;
};

// The cases run in order on one view, and the last depends on the one before: 0 of 10 only hides
// the view, so it still holds "1/12" and its fill. At 11 of 10 the fill must stop at 1 and not
// reach 1.1.
TEST_F(CapacityViewTest, ShowsShareOrMaxAndHidesWhenEmpty) {
    struct Case {
        int current, max;
        const char* text;
        bool shown;
        float fill;
    };
    const Case cases[] = {
        {3, 10, "3/10", true, .3f},
        {10, 10, "<color=red>MAX</color>", true, 1.f},
        {11, 10, "<color=red>MAX</color>", true, 1.f},  // capacity lowered under the load
        {1, 12, "1/12", true, 1.f / 12.f},
        {0, 10, "1/12", false, 1.f / 12.f},  // hidden, last drawing kept
    };
    view->BindViewModel(&viewModel);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.max));
        viewModel.UpdateValues(c.current, c.max);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_NEAR(fill->FillAmount(), c.fill, 1e-6f);
    }
}

// With a maximum of zero there is no share to work out. The view must skip the update as a whole,
// neither dividing by zero nor hiding nor showing "MAX".
TEST_F(CapacityViewTest, NoCapacityYetLeavesTheLabelAlone) {
    view->BindViewModel(&viewModel);
    viewModel.UpdateValues(5, 0);
    EXPECT_EQ(label->GetText(), "(scene text)");
    EXPECT_TRUE(Shown());
}

TEST_F(CapacityViewTest, ChangesWhileTheCarrierIsHiddenAreIgnoredUntilTheNextChange) {
    view->BindViewModel(&viewModel);
    viewModel.UpdateValues(3, 10);
    player->SetActive(false);
    // Neither the full bag nor the empty one may reach the label while the player is inactive;
    // otherwise it would read "MAX" or be hidden afterwards.
    viewModel.UpdateValues(10, 10);
    viewModel.UpdateValues(0, 10);
    EXPECT_EQ(label->GetText(), "3/10");
    EXPECT_TRUE(Shown());
    player->SetActive(true);
    EXPECT_EQ(label->GetText(), "3/10") << "showing the carrier alone redraws nothing";
    viewModel.UpdateValues(4, 10);
    EXPECT_EQ(label->GetText(), "4/10");
}

// The view hides its own object at zero and must still hear the next change. So ignoring changes
// has to depend on the carrier being hidden, not on the view's own flag, or the label would never
// come back.
TEST_F(CapacityViewTest, EmptyBagHidesAndTheFirstUnitShowsAgain) {
    view->BindViewModel(&viewModel);
    viewModel.UpdateValues(0, 10);
    EXPECT_FALSE(Shown());
    viewModel.UpdateValues(1, 10);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->GetText(), "1/10");
}

// --- level badge --------------------------------------------------------------------------------

TEST(LevelView, DrawsLevelExperienceAndBarAndKeepsTheBarWithoutAMaximum) {
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    GameObject* badge = scenes.CreateGameObject("LevelBadge");
    auto* view = badge->AddComponent<LevelView>();
    view->CurrentLevelText = MakeLabel(scenes, "Level", badge);
    view->CurrentExpText = MakeLabel(scenes, "Exp", badge);
    view->CurrentExpSlider = scenes.CreateGameObject("ExpBar", badge->Transform())->AddComponent<Engine::Slider>();
    LevelModel model;
    LevelViewModel viewModel{model};
    view->BindViewModel(&viewModel);

    // 5 of 20 gives a bar value of .25.
    viewModel.UpdateValues(3, 5, 20);
    EXPECT_EQ(view->CurrentLevelText->GetText(), "3");
    EXPECT_EQ(view->CurrentExpText->GetText(), "5 / 20");
    EXPECT_FLOAT_EQ(view->CurrentExpSlider->Value(), .25f);

    // The text follows the new maximum, but the bar skips a division by zero and stays at .25 from
    // the update before.
    viewModel.UpdateValues(3, 5, 0);
    EXPECT_EQ(view->CurrentExpText->GetText(), "5 / 0");
    EXPECT_FLOAT_EQ(view->CurrentExpSlider->Value(), .25f) << "no maximum: the bar keeps its value";
}

}  // namespace
