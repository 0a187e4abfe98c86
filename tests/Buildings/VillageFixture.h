#pragma once
// The shipped first stage as the economy tests run it: a save folder a test may fill first, a
// restart on it, and a bag with the player's book that pays at the pads and trades at the
// zones it is registered with, ticked in the frame as the player's bag is.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Buildings/Inventories/HuntingZoneInventoryModule.h"
#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"
#include "Buildings/Inventories/KitchenProductInventoryModule.h"
#include "Buildings/Inventories/ManagementDeskInventoryModule.h"
#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Buildings/Inventories/StandInventoryModule.h"
#include "Buildings/Kitchen.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Production/KitchenProductModule.h"
#include "Buildings/Stand.h"
#include "Buildings/Trade/TradeZone.h"
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Buildings/Unlock/UnlockZoneView.h"
#include "Creatures/IInventoryProperty.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"
#include "Managers/CurrencyManager.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/StageController.h"
#include "Support/FirstStage.h"

namespace BuildingsTest {

namespace fs = std::filesystem;

constexpr float Frame = 1.f / 60.f;

struct Bag final : IInventoryProperty {
    int MaxProductInventorySize() const override { return 20; }
};

// Runs a bag in the frame, the way its creature does from Update.
class BagTicker : public Engine::Component {
public:
    std::function<void()> tick;
    void Update() override {
        if (tick) tick();
    }
};

class VillageEconomy : public ::testing::Test {
public:
    void TearDown() override {
        payer.reset();
        stage.reset();
    }

    // A run of the first stage on the test's save folder; a second call is a restart.
    void Start() {
        payer.reset();
        stage.reset();
        VolatileDataManager::Instance().CurrentActiveMaterials.clear();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready());
        // Someone with a bag a little way from every pad, as the player would be walking up.
        Engine::GameObject* hands = stage->scenes->CreateGameObject("Payer");
        hands->Transform()->SetPosition({0, -8, 0});
        payer = std::make_unique<PlayerInventoryModule>(hands->Transform(), hands->Transform(), &bag,
                                                        Stage()->StageItemFactory(), ECreatureType::Player, nullptr);
        hands->AddComponent<BagTicker>()->tick = [this] { payer->Tick(); };
    }
    // A first run on a save prepared by `edit`, as a player who left it so would find it.
    void StartWith(const std::function<void(SaveRecord&)>& edit, const nlohmann::json& settings = nullptr) {
        payer.reset();
        stage.reset();
        ForgetSaves();
        SaveRecord record;
        record.Gold = 200;
        record.CurrentPlayerLevel = 1;
        edit(record);
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        if (!settings.is_null()) std::ofstream(saves.path / "settings.json") << settings.dump();
        Start();
    }
    void ForgetSaves() {
        for (const auto& file : fs::directory_iterator(saves.path)) fs::remove_all(file.path());
    }
    // Quits the way the app does: the game saves, then everything goes.
    void Quit() {
        Engine::Application::RaiseQuit();
        payer.reset();
        stage.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) stage->Frame(Frame);
    }
    void RunFor(double seconds) {
        const double until = Engine::Time::Now() + seconds - 1e-9;
        while (Engine::Time::Now() < until) stage->Frame(Frame);
    }
    // Frames until `done` holds, at most `seconds`; answers whether it did.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = Engine::Time::Now() + seconds;
        while (!done()) {
            if (Engine::Time::Now() >= until) return false;
            stage->Frame(Frame);
        }
        return true;
    }

    StageController* Stage() { return stage->scenes->FindObjectOfType<StageController>(); }
    SaveRecord& Record() { return GameManager::InstanceIfAny()->SaveRecord(); }
    static int Gold() { return CurrencyManager::Instance().Gold(); }
    void SetGold(int gold) {
        Record().Gold = gold;
        CurrencyManager::Instance().Initialize();
    }

    template <class T>
    T* Building(const std::string& key) {
        const auto& all = Stage()->BuildingController()->Buildings();
        const auto found = all.find(key);
        return found == all.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }
    HuntingZone* Zone(const std::string& key) {
        const auto& all = Stage()->HuntingZoneController()->HuntingZones();
        const auto found = all.find(key);
        return found == all.end() ? nullptr : found->second.Get();
    }
    static TradeZone* ZoneAt(Engine::Transform* at) {
        return at ? at->GameObject()->GetComponent<TradeZone>() : nullptr;
    }
    static TradeZone* PadOf(Kitchen* kitchen) { return ZoneAt(kitchen->DefaultSetting().UnlockZone_Player.Get()); }
    static TradeZone* PadOf(Stand* stand) { return ZoneAt(stand->DefaultSetting().UnlockZone_Player.Get()); }
    static TradeZone* PadOf(HuntingZone* zone) {
        return ZoneAt(zone->HuntingZoneDefaultSetting.UnlockZone_Player.Get());
    }
    // The price still shown on a pad and how full its bar is.
    static std::string PadText(UnlockZoneModule* module) { return module->View()->MaxGoldText->GetText(); }
    static float PadFill(UnlockZoneModule* module) { return module->View()->GoldSlider->Fill(); }

    // Everyone who stands on `pad` with gold pays until it is open or the gold is gone.
    void PayAt(TradeZone* pad) { payer->RegisterItemReceiver(pad, true); }
    void LeavePad(TradeZone* pad) { payer->RegisterItemReceiver(pad, false); }
    // Pays the whole price of the zone at `pad` and waits for the last coins to land.
    void Buy(TradeZone* pad, const std::function<bool()>& open) {
        PayAt(pad);
        ASSERT_TRUE(RunUntil(open, 10.0));
        LeavePad(pad);
    }

    StorageTest::TempFolder saves;
    Bag bag;
    std::unique_ptr<TestSupport::FirstStage> stage;
    std::unique_ptr<PlayerInventoryModule> payer;
};

}  // namespace BuildingsTest
