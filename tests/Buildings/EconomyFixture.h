#pragma once
// A stage for the economy's tests: a running game root on a fresh save (the stores and the
// player keep their books in its record, and it starts with 200 gold), an item factory over a
// code-built item template whose items fly 10 units a second, and small rigs of the pieces
// around an inventory: a kitchen's and a stand's stores with their stats, the desk's pile,
// creatures' receive points, an unlock owner that counts the coins that land.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"
#include "Buildings/Inventories/KitchenProductInventoryModule.h"
#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/Inventories/StandInventoryModule.h"
#include "Buildings/Stats/KitchenStatsModule.h"
#include "Buildings/Stats/ManagementDeskStatsModule.h"
#include "Buildings/Stats/StandStatsModule.h"
#include "Buildings/Unlock/IUnlockZoneProperty.h"
#include "Creatures/IInventoryProperty.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Storage/TempFolder.h"
#include "Items/Item.h"
#include "Items/ItemFactory.h"
#include "Managers/CurrencyManager.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Managers/GameManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"
#include "UI/MusicManager.h"

namespace EconomyTest {

constexpr float Frame = 1.f / 60.f;

// A creature's stats as its inventory reads them.
struct Capacity final : IInventoryProperty {
    explicit Capacity(int size) : size(size) {}
    int MaxProductInventorySize() const override { return size; }
    int size;
};

// Runs the pieces under test inside the frame, the way their owners do from Update.
class Ticker : public Engine::Component {
public:
    std::vector<std::function<void()>> ticks;
    void Update() override {
        for (auto& tick : ticks) tick();
    }
};

// What a kitchen, stand or hunting zone answers about its pad; landings raise the paid sum
// the way the owner's money handler does.
class UnlockOwner : public Engine::Component, public IUnlockZoneProperty {
public:
    EUnlockZoneType UnlockZoneType() const override { return EUnlockZoneType::Building; }
    EActiveStatus ActiveStatus() const override { return EActiveStatus::Lock; }
    int RequiredGoldForUnlock() const override { return required; }
    int CurrentGoldForUnlock() const override { return paid; }
    void SetCurrentGoldForUnlock(int value) override { paid = value; }
    void Count(Engine::Event<int>& onMoneyReceived) {
        onMoneyReceived.Subscribe([this](int coins) {
            paid += coins;
            landings.push_back(coins);
        });
    }
    int required = 0;
    int paid = 0;
    std::vector<int> landings;
};

struct KitchenRig {
    KitchenDataSO data;
    KitchenCustomSetting setting;
    std::unique_ptr<KitchenStatsModule> stats;
    std::unique_ptr<KitchenMaterialInventoryModule> materials;
    std::unique_ptr<KitchenProductInventoryModule> products;
};

struct StandRig {
    StandDataSO data;
    StandCustomSetting setting;
    std::unique_ptr<StandStatsModule> stats;
    std::unique_ptr<StandInventoryModule> shelf;
};

struct DeskRig {
    ManagementDeskDataSO data;
    ManagementDeskCustomSetting setting;
    std::unique_ptr<ManagementDeskStatsModule> stats;
    std::unique_ptr<ManagementDeskInventoryModule> pile;
};

inline int CountOf(const InventoryModule& inventory, const std::string& key) {
    const auto entry = inventory.Inventory().find(key);
    return entry == inventory.Inventory().end() ? 0 : entry->second;
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetMaximumDeltaTime(1.f);
        GameManager::ConfigureSaveFolder(dir.path);
        game = scenes.CreateGameObject("GameManager")->AddComponent<GameManager>();
        stageRoot = scenes.CreateGameObject("Stage");
        ticker = scenes.CreateGameObject("Ticker")->AddComponent<Ticker>();
        itemData.Template = &itemTemplate;
        itemData.BaseMovementSpeed = 10.f;
        factory = std::make_unique<ItemFactory>(
            stageRoot->Transform(), &itemData,
            std::vector<MaterialMapping>{{EMaterialType::A, EStageMaterialType::Apple},
                                         {EMaterialType::B, EStageMaterialType::Orange},
                                         {EMaterialType::C, EStageMaterialType::Kiwifruit}});
    }
    void TearDown() override { GameManager::ConfigureSaveFolder(std::nullopt); }

    Engine::Transform* Point(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject* go = scenes.CreateGameObject(name);
        go->Transform()->SetPosition(position);
        return go->Transform();
    }
    void Frames(int n, float dt = Frame) {
        for (int i = 0; i < n; ++i) loop.RunFrame(dt);
    }
    // Frames until the game clock has moved on by `seconds`.
    void RunFor(double seconds, float dt = Frame) {
        const double until = Engine::Time::Now() + seconds - 1e-9;
        while (Engine::Time::Now() < until) loop.RunFrame(dt);
    }
    void EveryFrame(std::function<void()> tick) { ticker->ticks.push_back(std::move(tick)); }

    // The stage's sound player with the game's own sound list.
    MusicManager* PlaceMusic() {
        std::vector<std::string> errors;
        EXPECT_TRUE(
            Engine::SoundBank::Default().LoadFile(std::string(CANNERY_SOURCE_DIR) + "/content/sounds.json", errors));
        auto* music = scenes.CreateGameObject("MusicManager")->AddComponent<MusicManager>();
        EXPECT_NE(music->Clip(36), nullptr);
        EXPECT_NE(music->Clip(49), nullptr);
        EXPECT_NE(music->Clip(36), music->Clip(49));
        return music;
    }

    SaveRecord& Record() { return game->SaveRecord(); }
    static int Gold() { return CurrencyManager::Instance().Gold(); }
    void SetGold(int gold) {
        Record().Gold = gold;
        CurrencyManager::Instance().Initialize();
    }
    // Items lent out of the pool and not yet given back (flying or kept in sight).
    int ItemsOut() {
        int out = 0;
        for (const auto& go : scenes.ActiveScene().Objects())
            if (go->GetComponent<Item>() && go->ActiveSelf()) ++out;
        return out;
    }

    // A kitchen of type KitchenA taking Material_<m> and making ProductA_<m>; its material
    // arrives at the factory point (1, 0), its products wait at (2, 0).
    std::unique_ptr<KitchenRig> MakeKitchen(int capacity, EMaterialType material = EMaterialType::A) {
        auto rig = std::make_unique<KitchenRig>();
        rig->data.BuildingType = EBuildingType::KitchenA;
        rig->data.BaseInventorySize = capacity;
        rig->setting.MaterialType = material;
        rig->setting.InputItemType = EItemType::Material;
        rig->setting.OutputItemType = EItemType::ProductA;
        rig->stats = std::make_unique<KitchenStatsModule>(&rig->data, rig->setting);
        Engine::Transform* machine = Point("KitchenFactory", {1, 0, 0});
        Engine::Transform* stock = Point("KitchenInventory", {2, 0, 0});
        rig->materials = std::make_unique<KitchenMaterialInventoryModule>(
            machine, machine, rig->stats.get(), factory.get(), rig->stats->InputItemKey(), rig->stats->OutputItemKey());
        rig->products = std::make_unique<KitchenProductInventoryModule>(
            stock, stock, rig->stats.get(), factory.get(), rig->stats->OutputItemKey(), rig->stats->OutputItemKey());
        return rig;
    }
    // A stand of type StandA holding ProductA_A, its shelf at (0, 2).
    std::unique_ptr<StandRig> MakeStand(int capacity) {
        auto rig = std::make_unique<StandRig>();
        rig->data.BuildingType = EBuildingType::StandA;
        rig->data.BaseInventorySize = capacity;
        rig->stats = std::make_unique<StandStatsModule>(&rig->data, rig->setting);
        Engine::Transform* shelf = Point("StandInventory", {0, 2, 0});
        rig->shelf = std::make_unique<StandInventoryModule>(shelf, shelf, rig->stats.get(), factory.get(), "ProductA_A",
                                                            "ProductA_A", rig->stats->BuildingKey());
        return rig;
    }
    // The desk with its money pile at (0, -2).
    std::unique_ptr<DeskRig> MakeDesk() {
        auto rig = std::make_unique<DeskRig>();
        rig->data.BuildingType = EBuildingType::ManagementDesk;
        rig->stats = std::make_unique<ManagementDeskStatsModule>(&rig->data, rig->setting);
        Engine::Transform* pile = Point("ManagementDeskInventory", {0, -2, 0});
        rig->pile = std::make_unique<ManagementDeskInventoryModule>(
            pile, pile, rig->stats.get(), factory.get(), rig->stats->InputItemKey(), rig->stats->OutputItemKey());
        return rig;
    }

    StorageTest::TempFolder dir;
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    GameManager* game = nullptr;
    Engine::GameObject* stageRoot = nullptr;
    Ticker* ticker = nullptr;
    Engine::FunctionPrefab itemTemplate{
        "Item", [](Engine::SceneManager& s, Engine::Transform* parent) {
            Engine::GameObject* root = s.CreateGameObject("Item", parent);
            Engine::GameObject* sprite = s.CreateGameObject("Sprite", root->Transform());
            root->AddComponent<Item>()->spriteRenderer = sprite->AddComponent<Engine::SpriteRenderer>();
            return root;
        }};
    ItemDataSO itemData;
    std::unique_ptr<ItemFactory> factory;
};

}  // namespace EconomyTest
