/*
 * Checks how the camera follows the player, shakes, makes scripted moves and frames the stage, by
 * running the real game loop at 60 frames per second. Each controller test makes a camera,
 * registers a player and steps frames, reading position, size and offset after each run. A
 * scripted move suspends both following and shaking until it calls back. The framing tests call
 * CameraFraming directly: it works out the surroundings to keep, the size needed and the resulting
 * shot, which is checked against a separate calculation of the free part of the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Stages/CameraController.h"
#include "Stages/SmoothDamp.h"

using Engine::Vector3;

namespace {

constexpr float frame = 1.f / 60.f;

// Compares x and y alone. The camera keeps its depth of -10 while the player is at 0, so a
// distance in three dimensions would not fall below 10.
float Distance2D(Vector3 a, Vector3 b) { return Engine::Vector2::Distance(a, b); }

class CameraControllerTest : public ::testing::Test {
protected:
    // A camera object carrying the controller, tagged as the main camera.
    CameraController* MakeCamera(Vector3 position, float size) {
        Engine::GameObject* go = scenes.CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        go->Transform()->SetPosition(position);
        camera = go->AddComponent<Engine::Camera>();
        // Set before the controller is added, so whenever the controller first reads the size it
        // finds the test's value and not the default.
        camera->SetOrthographicSize(size);
        return go->AddComponent<CameraController>();
    }
    Engine::Transform* MakePlayer(Vector3 position) {
        Engine::Transform* t = scenes.CreateGameObject("Player")->Transform();
        t->SetPosition(position);
        return t;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) loop.RunFrame(frame);
    }
    // Runs frames until done() holds and returns how many it took, counted from 1, or -1 at the
    // limit; callers therefore assert a result above 0. The condition is tested after each frame,
    // so it may also record per-frame values.
    template <class Done>
    int RunUntil(Done done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            loop.RunFrame(frame);
            if (done()) return i;
        }
        return -1;
    }

    // Must stay above the two references: members are initialised in the order declared, and both
    // refer into this world.
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    Engine::Camera* camera = nullptr;
};

TEST(SmoothDampTest, ASpringThatWouldOvershootLandsOnTheTargetAndStops) {
    // At 80 units per second a half-second step would cover 40 units towards a target 1 unit away.
    // The velocity is passed by reference and must be zeroed as well, or the next call would push
    // past the target.
    Vector3 velocity{80.f, 0.f, 0.f};
    const Vector3 next = SmoothDamp({0, 0, 0}, {1, 0, 0}, velocity, 0.3f, 0.5f);
    EXPECT_EQ(next, Vector3(1, 0, 0));
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST_F(CameraControllerTest, GlidesAfterThePlayerCloserEachFrameAndSettlesKeepingItsDepth) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    Engine::Transform* player = MakePlayer({6, -4, 0});
    controller->RegisterReference(player);
    Engine::Transform* cam = controller->Transform();

    float last = Distance2D(cam->Position(), player->Position());
    for (int i = 0; i < 60; ++i) {
        Run(1);
        const float now = Distance2D(cam->Position(), player->Position());
        // Strictly closer on each of the 60 frames, which rules out both overshoot and stalling.
        ASSERT_LT(now, last) << "frame " << i;
        last = now;
    }
    EXPECT_GT(last, 0.f) << "a 0.3 s spring is still under way after one second";
    // Three seconds in total, ten times the spring's 0.3 s, leaves a remainder below the
    // tolerance.
    Run(120);
    EXPECT_NEAR(cam->Position().x, 6.f, 1e-3f);
    EXPECT_NEAR(cam->Position().y, -4.f, 1e-3f);
    EXPECT_EQ(cam->Position().z, -10.f);
    EXPECT_EQ(camera->OrthographicSize(), 8.f) << "following never zooms";
}

TEST_F(CameraControllerTest, WithoutAPlayerTheCameraStandsStillEvenWhenAskedToShake) {
    CameraController* controller = MakeCamera({1, 2, -10}, 8);
    // A null player is accepted and means there is nothing to follow; the shake asked for next
    // must not move the camera either.
    controller->RegisterReference(nullptr);
    controller->ShakeCameraEffect();
    Run(30);
    EXPECT_EQ(controller->Transform()->Position(), Vector3(1, 2, -10));
}

TEST_F(CameraControllerTest, ShakeUsesEachOffsetInTurnThenTheCameraSettlesBackOnThePlayer) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    Engine::Transform* player = MakePlayer({0, 0, 0});
    controller->RegisterReference(player);
    // The camera already stands over the player, so any later lean comes from the shake.
    Run(5);

    controller->ShakeCameraEffect();
    std::vector<float> offsets;
    std::vector<float> lean;  // camera x relative to the player, per frame
    // The first frame runs whatever IsShaking says, because no offset has been gathered yet; the
    // cap of 12 ends the loop if the shake does not. Breaking before the push keeps the frame that
    // ends the shake out of the list.
    for (int i = 0; i < 12 && (offsets.empty() || controller->IsShaking()); ++i) {
        Run(1);
        if (!controller->IsShaking()) break;
        offsets.push_back(controller->ShakeOffset().x);
        EXPECT_EQ(controller->ShakeOffset().x, controller->ShakeOffset().y) << "the jolt is diagonal";
        lean.push_back(controller->Transform()->Position().x);
    }
    // 0.05 s gathers every third frame at 60 frames per second; the shake lasts 0.15 s.
    const std::vector<float> expected{0, 0, -0.04f, -0.04f, -0.04f, 0.06f, 0.06f, 0.06f, -0.02f};
    EXPECT_EQ(offsets, expected);
    // Index 2 is the third frame, the first with an offset other than zero.
    EXPECT_LT(lean[2], 0.f) << "the first offset pushes the camera down-left";
    EXPECT_FALSE(controller->IsShaking());
    EXPECT_EQ(controller->ShakeOffset(), Vector3::Zero());

    Run(180);
    EXPECT_NEAR(controller->Transform()->Position().x, 0.f, 1e-3f);
    EXPECT_NEAR(controller->Transform()->Position().y, 0.f, 1e-3f);
}

TEST_F(CameraControllerTest, ASecondShakeStartsOverInsteadOfLengthening) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    controller->RegisterReference(MakePlayer({0, 0, 0}));
    controller->ShakeCameraEffect();
    // The seventh frame lies in the second group of three offsets, so the first shake is under way
    // with two frames still to give.
    Run(7);
    ASSERT_FLOAT_EQ(controller->ShakeOffset().x, 0.06f);

    // The offset drops to zero at once, without waiting for a frame.
    controller->ShakeCameraEffect();
    EXPECT_EQ(controller->ShakeOffset(), Vector3::Zero());
    int frames = 0;
    std::vector<float> offsets;
    while (frames < 20) {
        Run(1);
        ++frames;
        if (!controller->IsShaking()) break;
        offsets.push_back(controller->ShakeOffset().x);
    }
    // A restarted shake gives nine offsets, as a fresh one does. Adding to the old one would have
    // given more.
    ASSERT_EQ(offsets.size(), 9u);
    EXPECT_FLOAT_EQ(offsets[2], -0.04f) << "the pattern runs from its first entry again";
}

TEST_F(CameraControllerTest, ScriptedMoveSuspendsFollowingCallsBackOnceAndFollowingResumes) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    Engine::Transform* player = MakePlayer({0, 0, 0});
    controller->RegisterReference(player);
    int arrivals = 0;
    Vector3 whereCalledBack{};
    controller->ActivateFollowCamera(Vector3{10, 5, 0}, false, [&] {
        ++arrivals;
        whereCalledBack = controller->Transform()->Position();
    });
    EXPECT_TRUE(controller->SpecificCameraOnline());

    // The callback comes once the camera is within 0.1 of the target, not exactly on it, hence the
    // tolerance below. The limit of 600 frames is ten seconds.
    const int frames = RunUntil([&] { return arrivals > 0; }, 600);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(controller->SpecificCameraOnline());
    EXPECT_LE(Distance2D(whereCalledBack, {10, 5, 0}), 0.1f);
    EXPECT_EQ(whereCalledBack.z, -10.f);
    EXPECT_EQ(camera->OrthographicSize(), 8.f);

    // About 11.2 units, the length of (10, 5). Following must cover more than half of that in the
    // next half second.
    const float away = Distance2D(controller->Transform()->Position(), player->Position());
    Run(30);
    EXPECT_LT(Distance2D(controller->Transform()->Position(), player->Position()), away * 0.5f)
        << "back on the player after the move";
    EXPECT_EQ(arrivals, 1);
}

TEST_F(CameraControllerTest, ScriptedMoveWithZoomShrinksTheViewByTheZoomDepthAndKeepsIt) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    controller->RegisterReference(MakePlayer({0, 0, 0}));
    int arrivals = 0;
    controller->ActivateFollowCamera(Vector3{12, 0, 0}, true, [&] { ++arrivals; });

    std::vector<float> sizes;
    ASSERT_GT(RunUntil(
                  [&] {
                      // Recorded inside the condition, so the list holds one size per frame,
                      // including the one on which the callback ran.
                      sizes.push_back(camera->OrthographicSize());
                      return arrivals > 0;
                  },
                  1200),
              0);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.f - CameraController::specificZoomInDepth);
    EXPECT_EQ(sizes.front(), 8.f) << "no zoom until the camera has covered a tenth of the way";
    // The size may hold still but must not grow, so the view does not pulse on the way.
    for (size_t i = 1; i < sizes.size(); ++i) ASSERT_LE(sizes[i], sizes[i - 1]);
    Run(120);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.f) << "the zoom is not undone";
    // The original size still reads 8 although the view stays at 5, so the zoom does not overwrite
    // it.
    EXPECT_FLOAT_EQ(controller->OriginalCameraSize(), 8.f);
}

TEST_F(CameraControllerTest, AZoomThatFinishesBeforeArrivalEndsTheMoveThere) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    controller->RegisterReference(MakePlayer({0, 0, 0}));
    bool arrived = false;
    Vector3 whereCalledBack{};
    // The target is too far to reach in the 30 s allowed, so it is the finished zoom that ends the
    // move. The callback still runs, with the size within about 0.01 of 8 - 3 = 5.
    controller->ActivateFollowCamera(Vector3{100000, 0, 0}, true, [&] {
        arrived = true;
        whereCalledBack = controller->Transform()->Position();
    });
    ASSERT_GT(RunUntil([&] { return arrived; }, 60 * 30), 0);
    EXPECT_NEAR(camera->OrthographicSize(), 5.f, 0.011f);
    EXPECT_GT(Distance2D(whereCalledBack, {100000, 0, 0}), 0.1f) << "the camera had not arrived yet";
    EXPECT_FALSE(controller->SpecificCameraOnline());
}

TEST_F(CameraControllerTest, MoveFromAStartPointJumpsThereThenGlidesToTheTarget) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    Engine::Transform* player = MakePlayer({0, 0, 0});
    controller->RegisterReference(player);
    int arrivals = 0;
    Vector3 whereCalledBack{};
    // This overload takes a start point before the target. Its z of 3 is ignored: the camera keeps
    // its own depth of -10.
    controller->ActivateFollowCamera(Vector3{-20, 4, 3}, Vector3{-5, 4, 0}, [&] {
        ++arrivals;
        whereCalledBack = controller->Transform()->Position();
    });
    EXPECT_EQ(controller->Transform()->Position(), Vector3(-20, 4, -10)) << "the start is taken at once";

    // One frame later the camera lies strictly between start and target, so the second leg is a
    // glide and not another jump.
    Run(1);
    EXPECT_GT(controller->Transform()->Position().x, -20.f);
    EXPECT_LT(controller->Transform()->Position().x, -5.f);
    ASSERT_GT(RunUntil([&] { return arrivals > 0; }, 900), 0);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(Distance2D(whereCalledBack, {-5, 4, 0}), 0.1f);
    EXPECT_FALSE(controller->SpecificCameraOnline());
    Run(60);
    EXPECT_LT(Distance2D(controller->Transform()->Position(), player->Position()), 1.f);
}

TEST_F(CameraControllerTest, AShakeAskedForDuringAScriptedMoveWaitsForFollowingToResume) {
    CameraController* controller = MakeCamera({0, 0, -10}, 8);
    controller->RegisterReference(MakePlayer({0, 0, 0}));
    bool arrived = false;
    controller->ActivateFollowCamera(Vector3{3, 0, 0}, false, [&] { arrived = true; });
    controller->ShakeCameraEffect();
    // Twenty frames exceed the nine a shake lasts. If its clock ran during the move, the shake
    // would be over before following resumed.
    Run(20);
    EXPECT_EQ(controller->ShakeOffset(), Vector3::Zero()) << "shake steps are suspended";
    ASSERT_GT(RunUntil([&] { return arrived; }, 900), 0);
    // The third frame after the move shows the first offset, so the pattern starts from its
    // beginning.
    Run(3);
    EXPECT_FLOAT_EQ(controller->ShakeOffset().x, -0.04f);
}

// --- Framing ----------------------------------------------------------------------------------

// The stages' framing, in round numbers: a 260-pixel band at the top and 220 at the foot.
CameraFraming StageFraming() {
    CameraFraming f;
    f.topInset = 260.f;
    f.bottomInset = 220.f;
    f.sideInset = 10.f;
    // A fraction of the screen height measured from the top, so .56 lies a little below the
    // middle.
    f.playerScreenY = .56f;
    f.playerSide = 1.f;
    f.playerBelow = .8f;
    f.playerAbove = 2.4f;
    f.pointMargin = 1.f;
    // A factor on the stage's own size: from 9 the view may grow to 9 * 1.45 = 13.05.
    f.maxZoomOut = 1.45f;
    return f;
}

// The part of the world the framing leaves free on screen with the camera at `shot`.
Engine::Rect FreeWorld(const CameraFraming& f, const CameraFraming::Shot& shot) {
    // World units per pixel on a 720 x 1280 screen, where size is half the visible height. At size
    // 9 a pixel is 18 / 1280 = 0.0140625 units, so the free part is 700 pixels or 9.84 units wide
    // and 800 pixels or 11.25 units high.
    const float unit = 2.f * shot.size / 1280.f, halfWidth = shot.size * 720.f / 1280.f;
    const float left = shot.position.x - halfWidth + f.sideInset * unit;
    const float bottom = shot.position.y - shot.size + f.bottomInset * unit;
    return {left, bottom, 2.f * halfWidth - 2.f * f.sideInset * unit,
            2.f * shot.size - (f.topInset + f.bottomInset) * unit};
}
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    // Lets edges that touch count as inside despite rounding; framing often puts a rectangle
    // exactly on the border.
    constexpr float e = 1e-3f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

struct FramingCase {
    const char* name;
    Engine::Vector2 player;
    std::optional<Engine::Rect> work;  // the building the player works at
    Engine::Vector2 point;
    // Whether the point fits beside the surroundings at the largest size allowed.
    bool reaches;
    bool zooms;  // needs more than the stage's own size
};
// GoogleTest finds this by its name and prints the case's name in failures instead of raw bytes.
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, KeepsThePlayersSurroundingsAndAPointInReachInTheFreePartOfTheScreen) {
    const CameraFraming f = StageFraming();
    const FramingCase& c = GetParam();
    const Engine::Rect keep = f.Surroundings(c.player, c.work);
    EXPECT_EQ(f.Reaches(keep, c.point, 9.f), c.reaches);
    // SizeFor may ask for more than the allowed zoom, so the cap is applied here. At 13.05 the
    // free part is 14.27 units wide: a player at x = 0 and a point box reaching x = 21 cannot both
    // fit, so that case zooms to the cap and still leaves the point out.
    const float size = std::min(f.SizeFor(keep, c.point, 9.f), 9.f * f.maxZoomOut);
    EXPECT_EQ(size > 9.f, c.zooms) << size;
    const CameraFraming::Shot shot = f.Frame(c.player, keep, c.point, size);
    const Engine::Rect free = FreeWorld(f, shot);
    EXPECT_TRUE(Inside(keep, free)) << "the player's surroundings come first";
    // The point with its margin of 1 on each side, matching pointMargin above.
    const Engine::Rect point{c.point.x - 1.f, c.point.y - 1.f, 2.f, 2.f};
    // Checked both ways: a point out of reach must be given up, not squeezed in at the cost of the
    // surroundings.
    EXPECT_EQ(Inside(point, free), c.reaches);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, Framing,
    ::testing::Values(FramingCase{"near", {0, 0}, std::nullopt, {2, 3}, true, false},
                      FramingCase{"far_to_the_side", {4, 0}, std::nullopt, {-5, 5.7f}, true, true},
                      FramingCase{"far_below", {0, 0}, std::nullopt, {0, -9}, true, true},
                      FramingCase{"out_of_reach", {0, 0}, std::nullopt, {20, 0}, false, true},
                      // The desk beside the player takes room: the point must fit beside it.
                      FramingCase{"beside_the_desk", {0, 0}, Engine::Rect{1, -1, 3.5f, 2}, {-6, 0}, true, true},
                      FramingCase{"desk_then_out_of_reach", {0, 0}, Engine::Rect{1, -1, 3.5f, 2}, {-10, 0}, false,
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FramingWithoutAPoint, DrawsThePlayersFeetBelowTheMiddleAndBringsTheBuildingTheyWorkAtIntoTheFreePart) {
    const CameraFraming f = StageFraming();
    const Engine::Vector2 player{3, 2};
    CameraFraming::Shot shot = f.Frame(player, f.Surroundings(player, std::nullopt), std::nullopt, 9.f);
    EXPECT_FLOAT_EQ(shot.size, 9.f);
    EXPECT_NEAR(shot.position.x, 3.f, 1e-5f);
    // 0.56 of the way down the screen: 0.12 of the size below the camera's centre.
    EXPECT_NEAR(shot.position.y - player.y, .12f * 9.f, 1e-5f);

    // A desk reaching 4.5 to the right: the camera moves just far enough to show it.
    const Engine::Rect desk{4, 1, 4.5f, 2};
    const Engine::Rect keep = f.Surroundings(player, desk);
    // Centred on x = 3 the free part would end at 3 + 5.0625 - 0.140625 = 7.92, short of the
    // desk's right edge at 8.5. The camera shifts right by about 0.58, and the two edges then
    // meet.
    shot = f.Frame(player, keep, std::nullopt, 9.f);
    const Engine::Rect free = FreeWorld(f, shot);
    EXPECT_TRUE(Inside(keep, free));
    EXPECT_NEAR(free.x + free.width, desk.x + desk.width, 1e-4f) << "no further than it takes";
}

TEST_F(CameraControllerTest, WithFramingOnTheCameraKeepsThePlayerBelowTheMiddleOfTheScreen) {
    CameraController* controller = MakeCamera({0, 0, -10}, 9.f);
    controller->SetFraming(true);
    // Set through the returned reference before the first frame, because that frame places the
    // camera by these values at once instead of gliding.
    controller->FramingSettings() = StageFraming();
    Engine::Transform* player = MakePlayer({5, 5, 0});
    controller->RegisterReference(player);
    Run(1);
    EXPECT_NEAR(camera->Transform()->Position().x, 5.f, 1e-4f) << "the first frame starts framed";
    EXPECT_NEAR(camera->Transform()->Position().y, 5.f + .12f * 9.f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->Transform()->Position().z, -10.f);
    player->SetPosition({-3, 1, 0});
    Run(120);
    // Screen y counts down from the top, so the player stands at 716.8, below the middle at 640.
    // Two seconds of gliding bring the camera within half a pixel.
    EXPECT_NEAR(camera->WorldToScreenPoint(player->Position()).y, .56f * 1280.f, .5f);
    EXPECT_NEAR(camera->WorldToScreenPoint(player->Position()).x, 360.f, .5f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 9.f) << "nothing to frame but the player";
}

}  // namespace
