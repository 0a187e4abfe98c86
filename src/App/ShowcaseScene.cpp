/*
 * Builds a demo scene in code and can run it offscreen to save a screenshot. BuildShowcaseScene
 * reads the static SpriteCatalog to lay out its grid, so the catalog has to be loaded before the
 * call. RunShowcaseOffscreen does that loading, builds the scene, holds the stick in one direction
 * and steps a set number of frames before saving. The hero's walker gets its input by finding the
 * scene's Joystick.
 */
#include "App/ShowcaseScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"

namespace App {

using namespace Engine;

namespace {
// Walks its object with the joystick and faces where it goes.
class ShowcaseWalker : public Component {
public:
    void Start() override { _joystick = FindObjectOfType<Joystick>(); }
    void Update() override {
        if (!_joystick) return;
        Vector2 d = _joystick->Direction();
        transform()->Translate(Vector3(d * (3.f * Time::deltaTime())));
        // The first child is taken as the body; an object without children still walks but has
        // nothing to turn.
        Transform* body = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
        if (body && std::fabs(d.x) > .05f) {
            Vector3 s = body->localScale();
            s.x = std::fabs(s.x) * (d.x < 0.f ? -1.f : 1.f);
            body->SetLocalScale(s);
        }
    }

private:
    Ref<Joystick> _joystick;
};

// The position is local, so with a parent it is an offset from it, as for the hero's body and
// shadow.
GameObject* AddSprite(SceneManager& scenes, const std::string& sprite, Vector2 at, const char* layer, Vector2 size = {},
                      Transform* parent = nullptr) {
    GameObject* go = scenes.CreateGameObject(sprite, parent);
    go->transform()->SetLocalPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingLayerName(layer);
    sr->SetSize(size);
    return go;
}

void AddText(SceneManager& scenes, const std::string& text, Vector2 at, float size, Color color) {
    GameObject* go = scenes.CreateGameObject("Text");
    go->transform()->SetPosition(at);
    auto* t = go->AddComponent<WorldText>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
}
}  // namespace

void BuildShowcaseScene(SceneManager& scenes) {
    // Lives until the function returns, so it spans the creation of every object below.
    SceneManager::ConstructionScope scope(scenes);
    GameObject* cam = scenes.CreateGameObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(10.f);
    scenes.CreateGameObject("Joystick")->AddComponent<Joystick>();

    // Ground: a sandy plaza under the grid and a path down the middle.
    AddSprite(scenes, "plaza", {0.f, 1.2f}, "Ground", {10.8f, 16.4f});
    AddSprite(scenes, "path", {0.f, -8.6f}, "Ground", {3.f, 3.2f});

    AddText(scenes, "Cannery Village", {0.f, 9.2f}, .9f, Color::FromBytes(255, 214, 90));
    AddText(scenes, "every sprite of the catalog", {0.f, 8.35f}, .42f, Color::white());

    std::vector<std::string> names = SpriteCatalog::Names();
    const int columns = 7;
    // Centres the seven columns on x = 0: left is -1.52 * 6 * .5 = -4.56, which puts the last
    // column at 4.56.
    const float cell = 1.52f, left = -cell * (columns - 1) * .5f, top = 7.2f;
    for (size_t i = 0; i < names.size(); ++i) {
        const SpriteDef* def = SpriteCatalog::Find(names[i]);
        Vector2 px = def->isEmoji() ? Vector2{136.f, 128.f} : def->size;
        // Scales the longer side to 1.05 units and keeps the proportions: an emoji of 136 by 128
        // becomes about 1.05 by .99, which leaves a gap inside the 1.52 cell.
        float fit = 1.05f / std::max(px.x, px.y);
        // Fills row by row, with rows .9 of a cell apart: index 8 is column 1, row 1, at x = -3.04
        // and y = 5.832.
        Vector2 at{left + static_cast<float>(i % columns) * cell, top - static_cast<float>(i / columns) * cell * .9f};
        AddSprite(scenes, names[i], at, "Decor", px * fit);
        AddText(scenes, names[i], at + Vector2{0.f, -.66f}, .17f, Color::white());
    }

    // A bar and a price, the way status panels and pads show them.
    GameObject* bar = scenes.CreateGameObject("Bar");
    bar->transform()->SetPosition(Vector3{-2.8f, -8.3f, 0.f});
    bar->AddComponent<WorldBar>()->SetFill(.65f);
    AddSprite(scenes, "coin", {2.1f, -8.3f}, "Overlay", {.6f, .56f});
    AddText(scenes, "120", {2.9f, -8.3f}, .5f, Color::FromBytes(255, 230, 120));

    GameObject* hero = scenes.CreateGameObject("Hero");
    hero->transform()->SetPosition(Vector3{0.f, -8.4f, 0.f});
    hero->AddComponent<ShowcaseWalker>();
    // Has to be added before the shadow, because the walker mirrors the hero's first child.
    GameObject* body = AddSprite(scenes, "hero", {0.f, .45f}, "Characters", {}, hero->transform());
    body->transform()->SetLocalScale({1.2f, 1.2f, 1.f});
    // The shadow shares the body's layer, so its order within that layer is lowered to put it
    // underneath.
    AddSprite(scenes, "shadow", {0.f, -.05f}, "Characters", {}, hero->transform())
        ->GetComponent<SpriteRenderer>()
        ->SetSortingOrder(-1);
}

bool RunShowcaseOffscreen(const std::string& screenshotPath, float seconds, const std::string& contentDir) {
    std::vector<std::string> errors;
    SpriteCatalog::LoadFile(contentDir + "/sprites.json", errors);
    ParticleCatalog::LoadFile(contentDir + "/particles.json", errors);
    // Load errors are logged but do not stop the run; the result depends only on creating the
    // renderer and saving the screenshot.
    for (const auto& e : errors) Log::Error(e);
    auto renderer = Renderer::CreateOffscreen();
    if (!renderer) return false;
    Time::Reset();
    SceneManager scenes;
    GameLoop loop(scenes);
    ParticleSimulation particles;
    loop.AddSystem(&particles);
    loop.AddSystem(renderer.get(), 1000);
    BuildShowcaseScene(scenes);
    // Has to follow the scene's construction, which creates the joystick looked up here.
    if (auto* j = scenes.FindObjectOfType<Joystick>()) j->SetScriptedDirection({.7f, .2f});
    // Rounded to whole frames and at least one: 2 seconds give 120 frames, 0 seconds still give 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.f)));
    for (int i = 0; i < frames; ++i) {
        // Bursts timed to be in the air on the last frame.
        if (i == std::max(0, frames - 20)) {
            // With 120 frames this happens at i = 100, so the bursts get 20 frames, a third of a
            // second; runs of 20 frames or fewer spawn them at the start.
            ParticleSystem::Spawn("unlock_sparkle", {-2.8f, -7.6f, 0.f});
            ParticleSystem::Spawn("coin_burst", {2.4f, -7.8f, 0.f});
        }
        loop.RunFrame(1.f / 60.f);
    }
    return renderer->SaveScreenshot(screenshotPath);
}

}  // namespace App
