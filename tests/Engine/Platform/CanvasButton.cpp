/*
 * Builds a canvas holding one clickable button and hands back the point where a test must press
 * it, so that pointer tests can do without the UI headers.
 */
#include "CanvasButton.h"

#include <gtest/gtest.h>

#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine;

Vector2 AddLowCanvasButton(SceneManager& scenes, std::function<void()> onClick) {
    GameObject* canvasObject = scenes.CreateGameObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* b = scenes.CreateGameObject("Button", canvasObject->Transform());
    auto* rt = b->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({0, -400});
    rt->SetSizeDelta({200, 100});
    b->AddComponent<Image>();
    b->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    auto rect = rt->ScreenRect();
    EXPECT_TRUE(rect.has_value());
    // The check above has already recorded the failure; the zero point only lets the function
    // return.
    if (!rect) return {};
    return {rect->x + rect->w * .5f, rect->y + rect->h * .5f};
}
