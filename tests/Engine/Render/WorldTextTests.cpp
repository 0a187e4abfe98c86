/*
 * Checks that WorldText shrinks a label's font until it fits its maximum width but stops at the
 * minimum size, both in the drawn pixel size and in what FitWidth reports.
 */
#include <gtest/gtest.h>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/WorldText.h"
#include "Engine/UI/FakeDrawContext.h"

using namespace Engine;

namespace {

TEST(WorldTextFit, ALabelWiderThanItsWidthIsDrawnSmallerDownToItsFloor) {
    World world;
    auto* text = world.Scenes().CreateGameObject("Price")->AddComponent<WorldText>();
    text->SetText(" 2500");
    text->SetFontSize(.5f);
    text->SetMaxWidth(1.f);
    text->SetMinFontSize(.3f);
    // 0.55 x size per code point: five of them are 1.375 wide at 0.5.
    FakeDrawContext ctx;
    CameraView view{{0, 0}, 9.f};  // 1280 / 18 pixels a unit
    text->DrawWorld(view, ctx);
    auto texts = ctx.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    // The fitted size is 0.5 / 1.375, about 0.364 units, still above the 0.3 floor.
    EXPECT_NEAR(texts[0].size, .5f / 1.375f * view.PixelsPerUnit(), .01f);
    EXPECT_TRUE(text->FitWidth(1.375f).fits);

    text->SetMaxWidth(.5f);
    // Fitting 0.5 would need a size near 0.18, so the floor wins; at 0.3 the text is still 0.825
    // wide.
    EXPECT_FLOAT_EQ(text->FitWidth(1.375f).fontSize, .3f);
    EXPECT_FALSE(text->FitWidth(1.375f).fits);
    text->SetMaxWidth(0.f);
    EXPECT_FLOAT_EQ(text->FitWidth(100.f).fontSize, .5f) << "no width: as wide as it is";
}

}  // namespace
