/*
 * Checks which handler a pointer belongs to when a canvas and a joystick both listen to
 * PointerRouter. A press is offered by priority, and the handler that claims it by returning true
 * also gets that pointer's moves and release, wherever they happen. FakeCanvas counts what reaches
 * it, so the tests can tell who was called and who was not.
 */
#include <gtest/gtest.h>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Input/PointerEvents.h"

using namespace Engine;

namespace {

// Stands in for the canvas: catches presses inside its button rectangle.
class FakeCanvas : public IPointerHandler {
public:
    explicit FakeCanvas(ScreenRect button) : _button(button) {}
    int PointerPriority() const override { return 100; }
    bool HandlePointer(const PointerEvent& e) override {
        // The count goes up only for a press inside the button, because && skips the right side
        // otherwise. The comma then makes the whole expression true, which claims the pointer.
        if (e.phase == PointerPhase::Down) return _button.Contains(e.position) && (++presses, true);
        if (e.phase == PointerPhase::Up) ++releases;
        return false;
    }
    int presses = 0, releases = 0;

private:
    ScreenRect _button;
};

class PointerRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        joystick = scenes.CreateGameObject("Joystick")->AddComponent<Joystick>();
        PointerRouter::Add(&canvas);
    }
    World world;
    SceneManager& scenes = world.Scenes();
    Joystick* joystick = nullptr;
    // (600, 1150) lies on this button and (200, 1000) lies off it; the tests use these two points
    // throughout.
    FakeCanvas canvas{{500.f, 1100.f, 200.f, 100.f}};
};

TEST_F(PointerRoutingTest, ButtonPressNeverReachesTheJoystick) {
    EXPECT_TRUE(PointerRouter::Dispatch({0, PointerPhase::Down, {600.f, 1150.f}}));
    EXPECT_EQ(canvas.presses, 1);
    EXPECT_FALSE(joystick->Held());
    // The captured pointer's drag and release stay with the canvas.
    PointerRouter::Dispatch({0, PointerPhase::Move, {200.f, 1000.f}});
    PointerRouter::Dispatch({0, PointerPhase::Up, {200.f, 1000.f}});
    EXPECT_EQ(canvas.releases, 1);
    EXPECT_FALSE(joystick->Held());
    EXPECT_EQ(joystick->Direction(), Vector2{});
}

TEST_F(PointerRoutingTest, PressBesideTheButtonsGoesToTheJoystickAndStaysThere) {
    // The canvas is asked first but returns false here, so the press passes on to the joystick.
    EXPECT_TRUE(PointerRouter::Dispatch({1, PointerPhase::Down, {200.f, 1000.f}}));
    EXPECT_TRUE(joystick->Held());
    // Dragging over a button does not hand the pointer to the canvas.
    PointerRouter::Dispatch({1, PointerPhase::Move, {600.f, 1150.f}});
    EXPECT_GT(joystick->Horizontal(), 0.f);
    EXPECT_EQ(canvas.presses, 0);
    PointerRouter::Dispatch({1, PointerPhase::Up, {600.f, 1150.f}});
    EXPECT_FALSE(joystick->Held());
    // The finger was lifted over the button, yet the canvas hears nothing, since it never claimed
    // this pointer.
    EXPECT_EQ(canvas.releases, 0);
}

TEST_F(PointerRoutingTest, DestroyedJoystickIsNoLongerCalled) {
    scenes.DestroyImmediate(joystick->GameObject());
    // The canvas refuses this point, so false shows that the joystick has left the router's list
    // and is not called through a dead pointer.
    EXPECT_FALSE(PointerRouter::Dispatch({0, PointerPhase::Down, {200.f, 1000.f}}));
}

}  // namespace
