/*
 * Checks where rect transforms land on screen, from anchors, pivot, position and size through to
 * nesting, scale and a pressed button. The tests hang boxes under the fixture's canvas, change
 * their layout and compare the resulting screen rect within a small tolerance. Layout values have
 * y growing upwards while the expected rects have y growing downwards, so the vertical numbers
 * need flipping when a case is added.
 */
#include <gtest/gtest.h>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "UIFixture.h"

using namespace Engine;

namespace {

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    ScreenRect expected;  // on screen: y down from the top-left of the 720 x 1280 canvas
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayout : public UIFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, LandsOnScreenHere) {
    const auto& c = GetParam();
    GameObject* go = Box("Box", c.anchoredPosition, c.sizeDelta);
    auto* rt = go->GetComponent<RectTransform>();
    // Box has already set position and size, so the expected rects rely on the anchor and pivot
    // setters leaving both untouched.
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    ExpectRect(ScreenOf(go), c.expected);
}

// Size is the anchor span times the parent size plus sizeDelta: stretch_with_margins gives 720 -
// 40 = 680 by 1280 - 100 = 1180. For bottom_right_corner the pivot sits at x 720 - 20 = 700 and 30
// above the bottom, so the left edge is 600 and the top is 1280 - 30 - 100 = 1150.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        // y grows upwards in layout units: +100 moves the box up the screen.
        LayoutCase{"centre_moved_up", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {20, 100}, {100, 50}, {330, 515, 100, 50}},
        LayoutCase{"top_left_corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 80}, {10, 10, 200, 80}},
        LayoutCase{"bottom_right_corner", {1, 0}, {1, 0}, {1, 0}, {-20, 30}, {100, 100}, {600, 1150, 100, 100}},
        LayoutCase{"stretch_all", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
        LayoutCase{"stretch_with_margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 680, 1180}},
        LayoutCase{"top_bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {0, 0, 720, 120}},
        LayoutCase{"pivot_bottom_left", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {360, 590, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIFixture, ChildrenLayOutInsideTheirParentsRect) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 600});  // screen 160..560 x 340..940
    GameObject* header = Box("Header", {0, 0}, {0, 100}, panel);
    auto* h = header->GetComponent<RectTransform>();
    h->SetAnchors({0, 1}, {1, 1});
    h->SetPivot({.5f, 1});
    // Hangs from the header's top-right corner at (560, 340): 10 in and 10 down puts its right
    // edge at 550, so it starts at 490, 350.
    GameObject* close = Box("Close", {-10, -10}, {60, 60}, header);
    auto* c = close->GetComponent<RectTransform>();
    c->SetAnchors({1, 1}, {1, 1});
    c->SetPivot({1, 1});
    ExpectRect(ScreenOf(header), {160, 340, 400, 100});
    ExpectRect(ScreenOf(close), {490, 350, 60, 60});
}

TEST_F(UIFixture, AnObjectWithoutRectTransformFillsItsParent) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 600});
    // Group gets no rect of its own, so the icon must centre on the panel's middle, (360, 640).
    GameObject* group = Scenes().CreateGameObject("Group", panel->Transform());
    GameObject* icon = Box("Icon", {0, 0}, {50, 50}, group);
    ExpectRect(ScreenOf(icon), {335, 615, 50, 50});
}

TEST_F(UIFixture, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 600});
    panel->GetComponent<RectTransform>()->SetPivot({0, 0});  // its bottom-left sits on the screen centre
    GameObject* child = Box("Child", {0, 0}, {100, 100}, panel);
    ExpectRect(ScreenOf(panel), {360, 40, 400, 600});
    panel->Transform()->SetLocalScale({.5f, .5f, 1.f});
    // The bottom-left corner (360, 640) stays put; the panel halves towards it.
    ExpectRect(ScreenOf(panel), {360, 340, 200, 300});
    // The child sat at the panel's centre: it follows the panel and halves too.
    ExpectRect(ScreenOf(child), {435, 465, 50, 50});
}

TEST_F(UIFixture, PressedButtonDrawsSmallerAndDarker) {
    GameObject* go = Box("Button", {0, 0}, {200, 100});
    auto* image = go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    Press({360, 640}, PointerPhase::Down);
    EXPECT_TRUE(button->IsPressed());
    // Pressed, the box is 0.95 of its size about its centre: 200 x 100 becomes 190 x 95, starting
    // at 360 - 95 and 640 - 47.5.
    ExpectRect(ScreenOf(go), {265, 592.5f, 190, 95});
    EXPECT_LT(image->DrawColor().r, 1.f);
    Press({360, 640}, PointerPhase::Up);
    ExpectRect(ScreenOf(go), {260, 590, 200, 100});
    EXPECT_EQ(image->DrawColor(), Color::White());
}

TEST_F(UIFixture, ObjectsOutsideACanvasHaveNoScreenRect) {
    GameObject* loose = Scenes().CreateGameObject("Loose");
    EXPECT_FALSE(loose->AddComponent<RectTransform>()->ScreenRect().has_value());
}

}  // namespace
