// The animator and the tweens reach the renderer and the canvas through small interfaces;
// these check that the real components answer them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine;

TEST(DrivenTargets, SpriteFramesOfAClipChangeTheSpriteRenderer) {
    World world;
    SceneManager& scenes = world.Scenes();
    GameObject* go = scenes.CreateGameObject("Flower");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    // Differs from both clip frames, so the first check can pass only if the animator has written
    // to the renderer.
    renderer->SetSprite("flower_tulip");
    std::vector<std::string> errors;
    auto controller = AnimatorControllerLoader::Load(
        nlohmann::json::parse(R"({"defaultState": "Sway", "states": [{"name": "Sway", "loop": true,
            "clip": {"length": 1.0, "frames": ["flower_blossom", "flower_sunflower"]}}]})"),
        "test.json", "sway", errors);
    ASSERT_TRUE(controller) << (errors.empty() ? "" : errors[0]);
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    // Two frames share a clip of 1 second, so each shows for half a second: 0.1 falls in the
    // first, and 0.1 + 0.5 = 0.6 in the second.
    animator->Advance(0.1f);
    EXPECT_EQ(renderer->Sprite(), "flower_blossom");
    animator->Advance(0.5f);
    EXPECT_EQ(renderer->Sprite(), "flower_sunflower");
}

// The tween is started on a bare RectTransform and driven by hand, with no game loop running. It
// must write its end value once its time is up.
TEST(DrivenTargets, AnAnchoredPositionTweenMovesARectTransform) {
    World world;
    SceneManager& scenes = world.Scenes();
    auto* rect = scenes.CreateGameObject("Panel")->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, -400});
    Tween::AnchorPos(rect, Vector2{0, 0}, 0.5f);
    // 40 steps of 1/60 make about 0.67 seconds, past the tween's 0.5, so the end value is reached
    // with time to spare.
    for (int i = 0; i < 40; ++i) TweenRunner::Default().Advance(1.f / 60, 1.f / 60);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.f, 1e-3);
}
