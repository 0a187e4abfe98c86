/*
 * Places the shipped heads-up template in a world and checks that its managers, views and labels
 * are wired together. Models are changed through the currency manager or a view model, and the
 * result is read back from labels found by their path in the template. A renamed node or an
 * unassigned view field in content therefore fails here, although the view code itself is
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/ContentSet.h"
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
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

using namespace UI::InventoryPanels;

namespace {

// Ends with a slash so that paths below the main panel can be appended directly.
const char* kPanel = "UI_HUD/BranchCanvasGame/UI_Panel_Main/";

// The game's own content folder, with the heads-up template placed as the stage will place it.
class HudTemplateTest : public ::testing::Test {
protected:
    // The content is loaded once and shared by the suite, while each test gets its own world and
    // its own placed template. The suite owns the raw pointer and frees it after the last test.
    static void SetUpTestSuite() {
        content = new Engine::ContentSet(TestSupport::GameContentTypes());
        content->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        for (const std::string& line : content->Errors())
            ASSERT_EQ(line.find("templates/UI_"), std::string::npos) << line;
        const Engine::Prefab* hud = content->FindTemplate("UI_HUD");
        ASSERT_NE(hud, nullptr);
        root = scenes.Instantiate(*hud);
        ASSERT_NE(root, nullptr);
    }
    // Takes a path relative to the main panel. Gives null both when nothing is there and when the
    // object has no Text.
    Engine::Text* Label(const std::string& path) {
        Engine::GameObject* go = Engine::UI::FindByPath(scenes, kPanel + path);
        return go ? go->GetComponent<Engine::Text>() : nullptr;
    }

    static inline Engine::ContentSet* content = nullptr;
    Engine::World world;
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

TEST_F(HudTemplateTest, GoldLabelShowsTheBalanceWithTheCoinIcon) {
    auto& currency = CurrencyManager::Instance();
    currency.RegisterReference();
    currency.Initialize();
    // The manager may already hold gold, so the expected text is built from the balance read here:
    // 100 before gives 125 on the label. Removing before + 25 at the end takes the whole balance
    // out again.
    const int before = currency.Gold();
    currency.AddCurrency(ECurrencyType::Gold, 25);
    EXPECT_EQ(Label("GoldPill/GoldText")->GetText(), "<sprite=158> " + std::to_string(before + 25));
    currency.RemoveCurrency(ECurrencyType::Gold, before + 25);
}

TEST_F(HudTemplateTest, InventoryAndCapacityViewsDrawTheirModelsIntoTheTemplateLabels) {
    UI_Panel_Main* panel = UIManager::Instance()->UI_Panel_Main();
    InventoryModel inventory;
    InventoryViewModel inventoryViewModel{inventory};
    panel->InventoryView->BindViewModel(&inventoryViewModel);
    // The order is tomato, cucumber, bean, their three cans, then stew. So 2 belongs to the tomato
    // label and 3 to the tomato can label, while cucumber stays at zero and is hidden.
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
    // 6 of 12 fills half of the bar.
    EXPECT_FLOAT_EQ(fill->FillAmount(), .5f);
}

}  // namespace
