// The load the player carries, in sight on the character in the shipped stages: one sprite a
// unit of goods, fruit and cans in the bag's order, stacked from the hands up to the bag's
// capacity, laid out again as goods come and go, swaying while the player walks and still
// when it stands; the count over the head stays, above the tower. On the bay the stack shows
// the bay's fruit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Creatures/CarriedStack.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/WorldText.h"
#include "Engine/Storage/TempFolder.h"
#include "Items/ItemFactory.h"
#include "Managers/SaveRecord.h"
#include "Support/FirstStage.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"

namespace {

using namespace Engine;

// Each test calls Start, perhaps several times, to build a whole stage from a save written on the
// spot. The stack, items and label pointers belong to that stage, so they hold only until the next
// Start.
class CarriedStackRun : public ::testing::Test {
protected:
    // A stage started from a save whose player carries `book`.
    void Start(const nlohmann::json& book, const std::string& scene = "stage1") {
        // The old stage goes first: make_unique builds the new one before the assignment would
        // destroy the old, so without this reset two stages would stand side by side over one save
        // folder.
        stage.reset();
        for (const auto& file : std::filesystem::directory_iterator(saves.path)) std::filesystem::remove_all(file);
        SaveRecord record;
        record.Gold = 200;
        record.CurrentPlayerLevel = 1;
        record.InitialTutorialClear = true;
        record.CurrentStageLevel = scene == "stage2" ? 2 : 1;
        // A JSON object keeps its keys sorted, so the goods go in by name, Material_A before
        // ProductA_A, however a test lists them. An empty book writes no entry for the player.
        for (const auto& [key, count] : book.items()) record.CreatureItems["Player"][key] = count.get<int>();
        // The stream is a temporary, closed at the end of this statement, so the whole save is on
        // disk before the stage below reads it.
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path, scene);
        ASSERT_TRUE(stage->Ready()) << ::testing::PrintToString(stage->errors);
        stage->Frame();
        stack = stage->player->CarriedStack();
        ASSERT_NE(stack, nullptr) << "the player template carries its stack";
        items = dynamic_cast<const ItemFactory*>(stage->player->ItemFactory());
        ASSERT_NE(items, nullptr);
        label = stage->player->CurrentInventoryCountView();
        ASSERT_NE(label, nullptr);
    }
    float LabelHeight() const { return label->Transform()->LocalPosition().y; }

    // Declared before the stage so that it is destroyed after it: the folder outlives the stage
    // started from it.
    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
    CarriedStack* stack = nullptr;
    const ItemFactory* items = nullptr;
    UI::InventoryPanels::CurrentInventoryCountView* label = nullptr;
};

TEST_F(CarriedStackRun, TheBagStandsStackedOnThePlayerOneSpriteAUnitUpToItsCapacity) {
    struct Case {
        const char* name;
        nlohmann::json book;
        int shown;
    };
    // The last case carries 10 + 10 = 20 units against a capacity of 12, so all ten of Material_A
    // show and only two of ProductB_B.
    const Case cases[] = {
        {"nothing carried", nlohmann::json::object(), 0},
        {"fruit and cans", {{"Material_A", 5}, {"ProductA_A", 4}}, 9},
        {"a full bag", {{"Material_B", 12}}, 12},
        {"more than the bag holds (an edited save)", {{"Material_A", 10}, {"ProductB_B", 10}}, 12},
    };
    // Set by the case with nothing carried, which has to stay first: the loaded cases compare
    // their label height with it.
    float emptyLabel = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.book);
        ASSERT_EQ(stack->Count(), c.shown);
        // In the bag's order, each unit its item's sprite.
        int slot = 0;
        // Walks the book unit by unit and stops at the last shown slot. For the overfull bag,
        // slots 0 to 9 are Material_A, slots 10 and 11 are ProductB_B, and the other eight units
        // are not looked for.
        for (const auto& [key, count] : c.book.items())
            for (int unit = 0; unit < count.get<int>() && slot < c.shown; ++unit, ++slot)
                EXPECT_EQ(stack->SpriteAt(slot), items->IconFor(key)) << "slot " << slot;
        for (int i = 1; i < stack->Count(); ++i)
            EXPECT_NEAR(stack->SlotPosition(i).y - stack->SlotPosition(i - 1).y, stack->step, 1e-4f)
                << "one above the other";
        if (c.shown == 0) {
            emptyLabel = LabelHeight();
        } else {
            EXPECT_GT(LabelHeight(), stack->SlotPosition(c.shown - 1).y) << "the count stands above the tower";
            EXPECT_GE(LabelHeight(), emptyLabel);
            ASSERT_NE(label->WorldText(), nullptr);
            EXPECT_TRUE(label->GameObject()->ActiveInHierarchy()) << "the count over the head stays";
            EXPECT_FALSE(label->WorldText()->GetText().empty());
        }
    }
}

TEST_F(CarriedStackRun, TheStackFollowsTheBagAsGoodsComeAndGo) {
    Start({{"Material_A", 2}});
    ASSERT_EQ(stack->Count(), 2);
    const float lowLabel = LabelHeight();
    PlayerInventoryModule* bag = stage->player->PlayerInventoryModule();
    bag->ReceiveItemNoThroughTransfer("ProductA_A", 8);
    stage->Frame();
    EXPECT_EQ(stack->Count(), 10);
    EXPECT_EQ(stack->SpriteAt(9), items->IconFor("ProductA_A"));
    EXPECT_GT(LabelHeight(), lowLabel) << "raised with the tower";
    // Each call takes out one unit, so two calls clear Material_A: 10 units become 8, and
    // ProductA_A moves down to slot 0.
    bag->RemoveItem("Material_A");
    bag->RemoveItem("Material_A");
    stage->Frame();
    EXPECT_EQ(stack->Count(), 8);
    EXPECT_EQ(stack->SpriteAt(0), items->IconFor("ProductA_A"));
    // Slots count from 0, so eight units fill Slot_0 to Slot_7 and Slot_8 is the first one left
    // over. It is switched off rather than destroyed, so Find still returns it.
    EXPECT_FALSE(stack->Transform()->Find("Slot_8")->GameObject()->ActiveSelf()) << "a slot no unit fills is hidden";
}

TEST_F(CarriedStackRun, TheTowerSwaysWhileThePlayerWalksAndSettlesWhenItStops) {
    Start({{"ProductA_A", 8}});
    // Both start at 0, so a tower that leaned to one side only would leave the other value at 0
    // and fail.
    float most = 0.f, least = 0.f;
    stage->joystick->SetScriptedDirection({0, -1});
    for (int frame = 0; frame < 90; ++frame) {
        stage->Frame();
        most = std::max(most, stack->Lean());
        least = std::min(least, stack->Lean());
    }
    EXPECT_GT(most, stack->swayAmplitude * 0.5f) << "it leans one way";
    EXPECT_LT(least, -stack->swayAmplitude * 0.5f) << "and the other";
    EXPECT_LE(most, stack->swayAmplitude + 1e-4f) << "a little";
    EXPECT_NEAR(stack->SlotPosition(0).x, 0.f, 1e-4f) << "from the hands, which hold still";
    stage->joystick->ClearScriptedDirection();
    for (int frame = 0; frame < 40; ++frame) stage->Frame();
    EXPECT_NEAR(stack->Lean(), 0.f, 1e-4f) << "standing, it settles";
    EXPECT_NEAR(stack->SlotPosition(7).x, 0.f, 1e-4f);
}

TEST_F(CarriedStackRun, OnTheBayTheStackShowsTheBaysFruit) {
    Start({{"Material_A", 1}, {"ProductA_A", 1}}, "stage2");
    ASSERT_EQ(stack->Count(), 2);
    // A literal name rather than IconFor, so the test also fails if the factory itself gives
    // another stage's fruit.
    EXPECT_EQ(stack->SpriteAt(0), "banana");
    EXPECT_EQ(stack->SpriteAt(1), items->IconFor("ProductA_A"));
    // Without this the comparison above would also pass if the stack and the factory both had no
    // sprite name.
    EXPECT_NE(stack->SpriteAt(1), "");
}

}  // namespace
