#pragma once
// A fresh world with one canvas (720 x 1280) and helpers to hang rect transforms under it. A
// table of cases starts each case afresh with TearDown(), then SetUp().
#include <gtest/gtest.h>

#include <optional>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Input/PointerEvents.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "FakeDrawContext.h"

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world.emplace();
        canvasObject = Scenes().CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
    }
    void TearDown() override { world.reset(); }
    Engine::SceneManager& Scenes() { return world->Scenes(); }

    // A fixed-size box anchored at the parent's centre (or a stretch box with `stretch`).
    Engine::GameObject* Box(const std::string& name, Engine::Vector2 pos, Engine::Vector2 size,
                            Engine::GameObject* parent = nullptr) {
        Engine::GameObject* go = Scenes().CreateGameObject(name, (parent ? parent : canvasObject)->Transform());
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return go;
    }
    Engine::ScreenRect ScreenOf(Engine::GameObject* go) {
        auto r = go->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.has_value());
        return r.value_or(Engine::ScreenRect{});
    }
    static bool Press(Engine::Vector2 p, Engine::PointerPhase phase, int id = 0) {
        return Engine::PointerRouter::Dispatch({id, phase, p});
    }
    static void Tap(Engine::Vector2 p) {
        Press(p, Engine::PointerPhase::Down);
        Press(p, Engine::PointerPhase::Up);
    }

    std::optional<Engine::World> world;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    FakeDrawContext ctx;
};

inline void ExpectRect(const Engine::ScreenRect& actual, const Engine::ScreenRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}
