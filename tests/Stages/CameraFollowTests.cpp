// The first stage at 60 frames a second over 50 fixed steps a second, the player walking: the
// player is drawn moving evenly although its steps are not, and the camera glides after where
// the player is drawn, so the two move together without a judder.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/Camera.h"
#include "Managers/CurrencyManager.h"
#include "Support/FirstStage.h"

namespace {

TEST(CameraFollow, ThePlayerIsDrawnWalkingEvenlyAndTheCameraFollowsTheDrawnPlace) {
    TestSupport::FirstStage stage;
    ASSERT_TRUE(stage.Ready()) << ::testing::PrintToString(stage.errors);
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Engine::Transform* player = stage.player->Transform();
    const float perFrame = stage.player->PlayerStatsModule->MovementSpeed() / 60.f;

    // No gold, so no pad on offer is framed and the camera keeps the player at one place on
    // screen. Left from the start: open ground for well over two seconds.
    CurrencyManager::Instance().RemoveCurrency(ECurrencyType::Gold, CurrencyManager::Instance().Gold());
    stage.joystick->SetScriptedDirection({-1, 0});
    // Long enough for the camera's spring to have settled on the walking pace.
    while (Engine::Time::Now() < 2.0) stage.Frame();

    float drawn = Engine::DrawnPosition(player).x, stepped = player->Position().x;
    float gap = drawn - camera->Transform()->Position().x;
    int standing = 0;
    for (int i = 0; i < 30; ++i) {
        stage.Frame();
        const float d = Engine::DrawnPosition(player).x, s = player->Position().x;
        const float g = d - camera->Transform()->Position().x;
        EXPECT_NEAR(drawn - d, perFrame, perFrame * 0.02f) << "frame " << i;
        if (s == stepped) ++standing;
        // The camera trails the drawn player by a steady distance. Following the stepped
        // place instead, it would trail by a distance that wobbles ten times a second.
        EXPECT_NEAR(g, gap, 5e-5f) << "frame " << i;
        drawn = d;
        stepped = s;
        gap = g;
    }
    EXPECT_EQ(standing, 5) << "one frame in six without a step";
}

}  // namespace
