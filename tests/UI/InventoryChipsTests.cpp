// The heads-up chips of the goods the player carries, on the shipped stages: each chip shows
// the fruit or can its letter stands for on the stage that runs (the bay's bananas are not the
// village's apples).
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/IconSheet.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"
#include "Managers/SaveRecord.h"
#include "Support/FirstStage.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

namespace {

// One stage scene with the sprites its six chips must show. The order of the sprites has to match
// the chips array in the test.
struct ChipCase {
    const char* scene;
    std::array<const char*, 6> sprites;  // fruit A, B, C, then their cans
};
// gtest finds this by argument type and prints the scene's name for a case instead of the bytes of
// the struct.
void PrintTo(const ChipCase& c, std::ostream* os) { *os << c.scene; }

class InventoryChips : public ::testing::TestWithParam<ChipCase> {};

TEST_P(InventoryChips, ShowTheRunningStagesFruitAndCans) {
    StorageTest::TempFolder saves;
    SaveRecord record;
    // Every good gets its own count, the position of its chip plus one, so a chip that shows
    // another good's count fails.
    record.CreatureItems["Player"] = {{"Material_A", 1}, {"Material_B", 2}, {"Material_C", 3},
                                      {"ProductA_A", 4}, {"ProductB_B", 5}, {"ProductC_C", 6}};
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the stage is given the folder.
    std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
    TestSupport::FirstStage stage(1, saves.path, GetParam().scene);
    ASSERT_TRUE(stage.Ready()) << ::testing::PrintToString(stage.errors);
    stage.Frame();

    const auto* view = UIManager::Instance()->UI_Panel_Main()->InventoryView.Get();
    ASSERT_NE(view, nullptr);
    // Tomato, cucumber and bean hold the goods lettered A, B and C, whichever fruit the stage has.
    const std::array<const Engine::Text*, 6> chips{view->TomatoText.Get(),    view->CucumberText.Get(),
                                                   view->BeanText.Get(),      view->TomatoCanText.Get(),
                                                   view->CucumberCanText.Get(), view->BeanCanText.Get()};
    for (size_t i = 0; i < chips.size(); ++i) {
        SCOPED_TRACE(GetParam().sprites[i]);
        ASSERT_NE(chips[i], nullptr);
        ASSERT_TRUE(chips[i]->GameObject()->ActiveInHierarchy());
        const auto runs = Engine::ParseRichText(chips[i]->GetText());
        // A chip is an icon followed by its count. The second run keeps the space between them, so
        // the fourth chip's is " 4".
        ASSERT_EQ(runs.size(), 2u) << chips[i]->GetText();
        ASSERT_EQ(runs[0].kind, Engine::RichTextRunKind::Icon);
        const std::string* sprite = Engine::IconSheet::Current().SpriteFor(runs[0].spriteIndex);
        ASSERT_NE(sprite, nullptr) << "the icon sheet has the good's icon";
        EXPECT_EQ(*sprite, GetParam().sprites[i]);
        EXPECT_EQ(runs[1].text, " " + std::to_string(i + 1));
    }
}

// The scene's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stages, InventoryChips,
    ::testing::Values(
        ChipCase{"stage1", {"apple", "orange", "kiwifruit", "can_apple", "can_orange", "can_kiwifruit"}},
        ChipCase{"stage2", {"banana", "mango", "pineapple", "can_banana", "can_mango", "can_pineapple"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
