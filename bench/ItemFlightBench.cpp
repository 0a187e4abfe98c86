// Many items are in the air at once when a stand or the desk pays out; one frame of the
// flight step must stay a handful of arithmetic with no allocation. Measures a frame of a
// few hundred flights to moving holders, and a lend/return pair through the item factory.
#include <benchmark/benchmark.h>

#include <vector>

#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Items/Item.h"
#include "Items/ItemFactory.h"
#include "Managers/DataAssets/ItemDataSO.h"

namespace {

struct ItemBenchScene {
    ItemBenchScene() {
        asset.Template = &itemTemplate;
        asset.BaseMovementSpeed = 12.f;
        asset.ItemSprites = {{EItemType::ProductA, EStageMaterialType::Apple, {"can_apple"}},
                             {EItemType::Material, EStageMaterialType::Apple, {"apple", "apple"}}};
        asset.CurrencySptites = {{ECurrencyType::Money, "coin"}};
    }
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    Engine::FunctionPrefab itemTemplate{
        "Item", [](Engine::SceneManager& s, Engine::Transform* parent) {
            Engine::GameObject* root = s.CreateGameObject("Item", parent);
            Engine::GameObject* sprite = s.CreateGameObject("Sprite", root->Transform());
            root->AddComponent<Item>()->spriteRenderer = sprite->AddComponent<Engine::SpriteRenderer>();
            return root;
        }};
    ItemDataSO asset;
};

void BM_FlightFrame(benchmark::State& state) {
    ItemBenchScene scene;
    Engine::GameObject* stage = scene.scenes.CreateGameObject("Stage");
    Engine::GameObject* holder = scene.scenes.CreateGameObject("Holder");
    ItemFactory factory(stage->Transform(), &scene.asset, {{EMaterialType::A, EStageMaterialType::Apple}});
    std::vector<IItem*> items;
    for (int i = 0; i < state.range(0); ++i) items.push_back(factory.GetItem("ProductA_A", 1, {}, false));
    // Far enough that no flight lands while measured; restarted now and then all the same.
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 1000 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < items.size(); ++i)
                items[i]->Transfer({static_cast<float>(i), 0, 0}, holder->Transform(), [] {});
            holder->Transform()->SetPosition({5000, 0, 0});
            state.ResumeTiming();
        }
        holder->Transform()->Translate({0.01f, 0, 0});
        scene.loop.RunFrame(1.f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlightFrame)->Arg(20)->Arg(200);

void BM_FactoryGetAndReturn(benchmark::State& state) {
    ItemBenchScene scene;
    Engine::GameObject* stage = scene.scenes.CreateGameObject("Stage");
    ItemFactory factory(stage->Transform(), &scene.asset, {{EMaterialType::A, EStageMaterialType::Apple}});
    for (auto _ : state) {
        IItem* item = factory.GetItem("Material_A", 1, {1, 1, 0}, false);
        benchmark::DoNotOptimize(item);
        factory.ReturnItem(item);
    }
}
BENCHMARK(BM_FactoryGetAndReturn);

}  // namespace
