/*
 * Checks how the on-screen stick turns touches, keys, a gamepad stick and a scripted value into
 * one direction. The fixture puts a Joystick in a World of its own and sends it pointer events
 * through PointerRouter::Dispatch, while keys and gamepad are set through the static InputDevices.
 * Screen y grows downward and game y upward, so an upward drag must come out positive.
 */
#include <gtest/gtest.h>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputDevices.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Input/PointerEvents.h"

using namespace Engine;

namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { joystick = scenes.CreateGameObject("Joystick")->AddComponent<Joystick>(); }
    // The id tells fingers apart. It defaults to 0, so a test names one only when a second finger
    // matters.
    void Press(Vector2 at, int id = 0) { PointerRouter::Dispatch({id, PointerPhase::Down, at}); }
    void Drag(Vector2 to, int id = 0) { PointerRouter::Dispatch({id, PointerPhase::Move, to}); }
    void Lift(Vector2 at, int id = 0) { PointerRouter::Dispatch({id, PointerPhase::Up, at}); }

    // Must stay above `scenes`, which is a reference initialised from it.
    World world;
    SceneManager& scenes = world.Scenes();
    Joystick* joystick = nullptr;
};

TEST(JoystickMapping, DeadZoneClampAndScreenToGameAxes) {
    const float r = 100.f, dz = .15f;
    struct Case {
        Vector2 drag, expected;
    };
    for (Case c :
         {Case{{10.f, 0.f}, {0.f, 0.f}},                                    // inside the dead zone
          Case{{0.f, -14.9f}, {0.f, 0.f}}, Case{{16.f, 0.f}, {.16f, 0.f}},  // just past it: analog, not snapped
          Case{{0.f, -50.f}, {0.f, .5f}},                                   // dragging up the screen is +y
          Case{{300.f, 0.f}, {1.f, 0.f}},                                   // clamped to the radius
          Case{{-300.f, 400.f}, {-.6f, -.8f}}}) {
        // With radius 100 and dead zone 0.15 the stick wakes at 15 units: 14.9 gives zero, 16
        // gives 16 / 100 = 0.16. The drag (-300, 400) is 500 long, so it is cut to (-0.6, 0.8) and
        // its y is then flipped to -0.8.
        Vector2 d = Joystick::DragToDirection(c.drag, r, dz);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(JoystickTest, FloatingStickFollowsTheDragAndReleasesToZero) {
    Press({300.f, 900.f});
    EXPECT_TRUE(joystick->Held());
    EXPECT_EQ(joystick->BasePosition(), (Vector2{300.f, 900.f}));
    // The direction is measured from the base, and the base has just been put under the finger, so
    // a press alone gives zero.
    EXPECT_EQ(joystick->Direction(), Vector2{});
    Drag({300.f + 500.f, 900.f});
    EXPECT_NEAR(joystick->Horizontal(), 1.f, 1e-5f);
    EXPECT_NEAR(joystick->Vertical(), 0.f, 1e-5f);
    // The knob stays on the rim however far the finger goes.
    EXPECT_NEAR(joystick->KnobPosition().x, 300.f + joystick->Radius(), 1e-3f);
    Lift({800.f, 900.f});
    EXPECT_FALSE(joystick->Held());
    EXPECT_EQ(joystick->Direction(), Vector2{});
}

// The stick floats: wherever the first finger lands on the layout, the base goes there, from
// the top edge to the bottom one.
TEST_F(JoystickTest, APressAnywhereOnTheLayoutStartsTheStick) {
    for (Vector2 at : {Vector2{360.f, 0.f}, Vector2{20.f, 200.f}, Vector2{700.f, 447.f}, Vector2{360.f, 1000.f},
                       Vector2{0.f, 1280.f}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        Press(at);
        ASSERT_TRUE(joystick->Held());
        EXPECT_EQ(joystick->BasePosition(), at);
        Drag({at.x, at.y - 80.f});
        // This is the unclamped ratio, so it holds only while the radius is at least 80 and 80
        // units reach past the dead zone.
        EXPECT_NEAR(joystick->Vertical(), 80.f / joystick->Radius(), 1e-5f);
        Lift({at.x, at.y - 80.f});
        EXPECT_FALSE(joystick->Held());
    }
}

TEST_F(JoystickTest, ASecondFingerDoesNotMoveTheBase) {
    Press({360.f, 1000.f}, 1);
    Press({100.f, 200.f}, 2);
    Drag({100.f, 0.f}, 2);
    EXPECT_EQ(joystick->BasePosition(), (Vector2{360.f, 1000.f}));
    EXPECT_EQ(joystick->Direction(), Vector2{});
    Lift({100.f, 0.f}, 2);
    // The stick belongs to pointer 1, so lifting pointer 2 must not let go of it.
    EXPECT_TRUE(joystick->Held());
}

TEST_F(JoystickTest, DisablingWhileHeldReleasesTheStick) {
    Press({360.f, 1000.f});
    Drag({360.f, 800.f});
    ASSERT_GT(joystick->Vertical(), .9f);
    joystick->SetEnabled(false);
    EXPECT_EQ(joystick->Direction(), Vector2{});
    // A new id is used because pointer 0 was never lifted. False means that no handler took the
    // press.
    EXPECT_FALSE(PointerRouter::Dispatch({3, PointerPhase::Down, {360.f, 1000.f}}));
}

TEST_F(JoystickTest, KeyboardDiagonalsAreNormalised) {
    struct Case {
        std::vector<MoveKey> keys;
        Vector2 expected;
    };
    // One over the square root of two: (1, 1) scaled back to length 1.
    const float d = 0.70710678f;
    for (const Case& c :
         {Case{{MoveKey::Up}, {0.f, 1.f}}, Case{{MoveKey::Up, MoveKey::Right}, {d, d}},
          Case{{MoveKey::Down, MoveKey::Left}, {-d, -d}}, Case{{MoveKey::Left, MoveKey::Right}, {0.f, 0.f}},
          Case{{MoveKey::Up, MoveKey::Down, MoveKey::Left}, {-1.f, 0.f}}}) {
        // Keys stay down until they are cleared, so without this each case would add to the keys
        // of the one before.
        InputDevices::Reset();
        for (MoveKey k : c.keys) InputDevices::SetKey(k, true);
        Vector2 v = joystick->Direction();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_LE(v.Magnitude(), 1.f + 1e-5f);
    }
    InputDevices::Reset();
    EXPECT_EQ(joystick->Direction(), Vector2{});
}

TEST_F(JoystickTest, SourcesTakeTurnsScriptThenTouchThenGamepadThenKeys) {
    InputDevices::SetKey(MoveKey::Left, true);
    EXPECT_EQ(joystick->Direction(), (Vector2{-1.f, 0.f}));
    InputDevices::SetGamepadStick({.1f, .05f});  // a resting stick inside the dead zone
    EXPECT_EQ(joystick->Direction(), (Vector2{-1.f, 0.f}));
    // Length 0.6 is past the dead zone, so the gamepad now outranks the Left key, which is still
    // down.
    InputDevices::SetGamepadStick({0.f, .6f});
    EXPECT_EQ(joystick->Direction(), (Vector2{0.f, .6f}));
    Press({360.f, 1000.f});
    Drag({360.f + 50.f, 1000.f});
    EXPECT_NEAR(joystick->Horizontal(), 50.f / joystick->Radius(), 1e-5f);
    joystick->SetScriptedDirection({0.f, -3.f});
    // A scripted direction is cut to length 1 as well: (0, -3) becomes (0, -1).
    EXPECT_EQ(joystick->Direction(), (Vector2{0.f, -1.f}));
    joystick->ClearScriptedDirection();
    // The finger is still down, so the drag takes over again. A positive x can only come from it:
    // the gamepad has x 0 and the key gives -1.
    EXPECT_GT(joystick->Horizontal(), 0.f);
}

}  // namespace
