/*
 * Checks the heads-up template from the shipped content: that its views are wired, and that
 * balances, the gem exchange and the inventory views put the right text into its labels. The
 * content is loaded once for the suite, while each fixture test gets its own world and its own
 * placed copy of the template, reached through UIManager or by object path. CurrencyManager is
 * shared through Instance(), so the tests that use it call RegisterReference and Initialize after
 * the template is placed, then work from the balance they read or clear. One table test checks the
 * balance wording without any template.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/CurrencyView.h"
#include "Support/ContentTypes.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/InventoryPanels/LevelView.h"
#include "UI/Exchange/UI_Panel_GemExchange.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

using namespace UI::InventoryPanels;

namespace {

// Ends with a slash, so a path such as "GoldPill/GoldText" is appended as it stands.
const char* kPanel = "UI_HUD/BranchCanvasGame/UI_Panel_Main/";

// The game's own content folder, with the heads-up template placed as the stage will place it.
class HudTemplateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new Engine::ContentSet(TestSupport::GameContentTypes());
        content->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    // Only errors that mention a path beginning with templates/UI_ stop a test; errors elsewhere
    // in the content are let through. A fatal failure in SetUp makes gtest skip the test body, so
    // the tests can use root without checking it.
    void SetUp() override {
        for (const std::string& line : content->Errors())
            ASSERT_EQ(line.find("templates/UI_"), std::string::npos) << line;
        const Engine::Prefab* hud = content->FindTemplate("UI_HUD");
        ASSERT_NE(hud, nullptr);
        root = scenes.Instantiate(*hud);
        ASSERT_NE(root, nullptr);
    }
    // Null covers two cases: no object lies at the path, or the object there has no Text.
    Engine::Text* Label(const std::string& path) {
        Engine::GameObject* go = Engine::UI::FindByPath(scenes, kPanel + path);
        return go ? go->GetComponent<Engine::Text>() : nullptr;
    }

    static inline Engine::ContentSet* content = nullptr;
    Engine::World world;
    // Refers into world, so world has to be declared above it: members are initialized in the
    // order of their declaration.
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameObject* root = nullptr;
};

TEST_F(HudTemplateTest, ManagerIsFoundAndLeadsToEveryViewOfTheMainPanel) {
    UIManager* manager = UIManager::Instance();
    ASSERT_EQ(manager, root->GetComponent<UIManager>()) << "the placed manager, not a fresh one";
    UI_Panel_Main* panel = manager->UI_Panel_Main();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->CurrencyView, nullptr);
    EXPECT_NE(panel->InventoryView, nullptr);
    EXPECT_NE(panel->LevelView, nullptr);
    EXPECT_NE(Engine::FindObjectOfType<CurrentInventoryCountView>(true), nullptr);
    EXPECT_EQ(manager->RootCanvas(), nullptr) << "the declared properties stay unfilled";
}

TEST_F(HudTemplateTest, EveryBalanceThatCanBeSpentShowsWithItsIcon) {
    struct Case {
        ECurrencyType currency;
        const char* label;
        const char* icon;
    };
    auto& currency = CurrencyManager::Instance();
    currency.RegisterReference();
    currency.Initialize();
    for (const Case& c : {Case{ECurrencyType::Gold, "GoldPill/GoldText", "<sprite=158> "},
                          Case{ECurrencyType::RedGem, "RedGemPill/RedGemText", "<sprite=4> "},
                          Case{ECurrencyType::Diamond, "DiamondPill/DiamondText", "<sprite=2> "}}) {
        SCOPED_TRACE(c.label);
        // No starting amount is assumed. With 40 before, the label must show 65 after adding 25,
        // and removing 65 brings it to 0.
        const int before = c.currency == ECurrencyType::Gold     ? currency.Gold()
                           : c.currency == ECurrencyType::RedGem ? currency.RedGem()
                                                                 : currency.Diamond();
        currency.AddCurrency(c.currency, 25);
        ASSERT_NE(Label(c.label), nullptr);
        EXPECT_EQ(Label(c.label)->GetText(), c.icon + std::to_string(before + 25));
        currency.RemoveCurrency(c.currency, before + 25);
        EXPECT_EQ(Label(c.label)->GetText(), std::string(c.icon) + "0");
    }
}

TEST(BalanceText, WholeUpToTenMillionThenCutToMillionsOrBillionsNeverRoundedUp) {
    // Digits are dropped, not rounded: 12'399'999 shows 12.3M, and 1'009'999'999 shows 1.00B
    // although 1.01B is nearer. Millions keep one decimal and billions two. 9'999'999 and
    // 10'000'000 lie on either side of the first limit, and the last case is the largest 32-bit
    // int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {9'999'999, "9999999"},   {10'000'000, "10.0M"},        {12'399'999, "12.3M"},
        {999'999'999, "999.9M"}, {1'000'000'000, "1.00B"}, {1'009'999'999, "1.00B"}, {2'147'483'647, "2.14B"}};
    for (const auto& [balance, shown] : cases) EXPECT_EQ(CurrencyView::BalanceText(balance), shown) << balance;
}

TEST_F(HudTemplateTest, TheDiamondsOpenTheExchangeWhichTradesOneForRedGemsWhileThereIsOne) {
    auto& currency = CurrencyManager::Instance();
    currency.RegisterReference();
    currency.Initialize();
    // Brings the shared balances to known values, 2 diamonds and 1 red gem, so the sums below can
    // be exact.
    currency.RemoveCurrency(ECurrencyType::Diamond, currency.Diamond());
    currency.RemoveCurrency(ECurrencyType::RedGem, currency.RedGem());
    currency.AddCurrency(ECurrencyType::Diamond, 2);
    currency.AddCurrency(ECurrencyType::RedGem, 1);
    world.Loop().RunFrame(1.f / 60.f);  // the buttons listen from their first frame

    auto* exchange = UI_Panel_GemExchange::Find();
    ASSERT_NE(exchange, nullptr);
    EXPECT_FALSE(exchange->IsOpen());
    ASSERT_TRUE(Engine::UI::TapButtonAtPath(scenes, std::string(kPanel) + "DiamondPill"));
    ASSERT_TRUE(exchange->IsOpen());
    const int rate = exchange->redGemsPerDiamond;
    EXPECT_GT(rate, 0);
    const std::string trade = "UI_HUD/UI_GemExchange/Panel/Card/Trade";
    // The loop value is the number of diamonds left after the trade: first 1 left and 1 + rate red
    // gems, then 0 left and 1 + 2 * rate.
    for (int diamonds : {1, 0}) {
        SCOPED_TRACE(diamonds);
        ASSERT_TRUE(Engine::UI::TapButtonAtPath(scenes, trade));
        EXPECT_EQ(currency.Diamond(), diamonds);
        EXPECT_EQ(currency.RedGem(), 1 + (2 - diamonds) * rate);
    }
    EXPECT_FALSE(Engine::UI::TapButtonAtPath(scenes, trade)) << "the button is off without a diamond";
    // Calls the trade directly, past the switched-off button, so the refusal is shown not to rest
    // on the button alone. Both balances must stay as they were.
    EXPECT_FALSE(exchange->Trade());
    EXPECT_EQ(currency.RedGem(), 1 + 2 * rate);
    EXPECT_EQ(currency.Diamond(), 0);
    EXPECT_NE(exchange->balanceText->GetText().find("You have 0 <sprite=2> and " + std::to_string(1 + 2 * rate)),
              std::string::npos)
        << exchange->balanceText->GetText();
    // The manager is shared, so the red gems traded for here are not left to a later test.
    currency.RemoveCurrency(ECurrencyType::RedGem, currency.RedGem());
}

TEST_F(HudTemplateTest, InventoryAndCapacityViewsDrawTheirModelsIntoTheTemplateLabels) {
    UI_Panel_Main* panel = UIManager::Instance()->UI_Panel_Main();
    InventoryModel inventory;
    InventoryViewModel inventoryViewModel{inventory};
    panel->InventoryView->BindViewModel(&inventoryViewModel);
    // Of the seven counts, the first reaches TomatoText and the fourth TomatoCanText. The second
    // is 0, which must switch CucumberText off instead of showing a 0.
    inventoryViewModel.UpdateValues(2, 0, 0, 3, 0, 0, 1);
    EXPECT_EQ(Label("InventoryRow/TomatoText")->GetText(), "<sprite=6> 2");
    EXPECT_EQ(Label("InventoryRow/TomatoCanText")->GetText(), "<sprite=104> 3");
    EXPECT_FALSE(Label("InventoryRow/CucumberText")->GameObject()->ActiveSelf()) << "goods not carried are hidden";

    auto* capacityView = Engine::FindObjectOfType<CurrentInventoryCountView>(true);
    CurrentInventoryCountModel capacity;
    CurrentInventoryCountViewModel capacityViewModel{capacity};
    capacityView->BindViewModel(&capacityViewModel);
    capacityViewModel.UpdateValues(6, 12);
    EXPECT_TRUE(capacityView->GameObject()->ActiveInHierarchy());
    EXPECT_EQ(Label("CapacityBar/CurrentInventoryCount/Label")->GetText(), "6/12");
    auto* fill = Engine::UI::FindByPath(scenes, std::string(kPanel) + "CapacityBar/CurrentInventoryCount/Fill")
                     ->GetComponent<Engine::Image>();
    EXPECT_EQ(fill->Type(), Engine::EImageType::Filled);
    // 6 carried out of 12 is half the bar.
    EXPECT_FLOAT_EQ(fill->FillAmount(), .5f);
}

}  // namespace
