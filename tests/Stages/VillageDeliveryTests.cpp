// The village brings delivery men in (one per unlock, remembered in the stored settings) and
// they carry the first stage's cans from its kitchens to its stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "Buildings/Inventories/KitchenMaterialInventoryModule.h"
#include "Buildings/Inventories/KitchenProductInventoryModule.h"
#include "Buildings/Inventories/StandInventoryModule.h"
#include "Buildings/Kitchen.h"
#include "Buildings/Stand.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Creatures/Appearance/NPCAppearance.h"
#include "Creatures/DeliveryMan.h"
#include "Creatures/IDeliveryMan.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/DataManager.h"
#include "Stages/BuildingController.h"
#include "Stages/VillageZoneController.h"
#include "Support/FirstStage.h"

namespace {

// Length of one frame in RunUntil. Waits are measured on the engine's clock, so a limit of 60
// seconds means about 3600 frames.
constexpr float Frame = 1.f / 60.f;

class VillageDelivery : public ::testing::Test {
protected:
    void TearDown() override { stage.reset(); }

    // A run of the first stage from this record and these stored settings.
    void StartWith(const std::function<void(SaveRecord&)>& edit, const nlohmann::json& settings) {
        stage.reset();
        for (const auto& file : std::filesystem::directory_iterator(saves.path)) std::filesystem::remove_all(file);
        SaveRecord record;
        record.Gold = 200;
        record.CurrentPlayerLevel = 1;
        edit(record);
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        std::ofstream(saves.path / "settings.json") << settings.dump();
        VolatileDataManager::Instance().CurrentActiveMaterials.clear();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready()) << ::testing::PrintToString(stage->errors);
        village = stage->scenes->FindObjectOfType<VillageZoneController>();
        buildings = stage->scenes->FindObjectOfType<BuildingController>();
        ASSERT_NE(village, nullptr);
        ASSERT_NE(buildings, nullptr);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        const double until = Engine::Time::Now() + seconds;
        while (Engine::Time::Now() < until) {
            stage->Frame(Frame);
            if (each) each();
            if (done()) return true;
        }
        return false;
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    template <class T>
    T* Building(const std::string& key) {
        const auto found = buildings->Buildings().find(key);
        return found == buildings->Buildings().end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }
    DeliveryMan* Man(size_t i) {
        const auto& men = village->Delivery().DeliveryMen();
        return i < men.size() ? dynamic_cast<DeliveryMan*>(men[i].Get()) : nullptr;
    }
    // The apple kitchen and stand open, `cans` on the kitchen's counter and `fruit` waiting in
    // it, a delivery man hired.
    void StartAppleTrade(int cans, int fruit) {
        StartWith(
            [&](SaveRecord& r) {
                r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
                r.BuildingActiveStatuses["StandA_A"] = EActiveStatus::Active;
                r.BuildingOutputItems["KitchenA_A"] = {{"ProductA_A", cans}};
                if (fruit > 0) r.BuildingInputItems["KitchenA_A"] = {{"Material_A", fruit}};
            },
            {{"unlock_deliver", 1}});
        kitchen = Building<Kitchen>("KitchenA_A");
        stand = Building<Stand>("StandA_A");
        man = Man(0);
        ASSERT_TRUE(kitchen && stand && man);
        // Guests buy from the stand as it fills, so what lands on its shelf is counted.
        delivered = 0;
        shelf = stand->Inventory()->GetItemCount("ProductA_A");
        stand->Inventory()->OnInventoryCountChanged().Subscribe([this] {
            const int now = stand->Inventory()->GetItemCount("ProductA_A");
            delivered += std::max(0, now - shelf);
            shelf = now;
        });
    }
    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
    VillageZoneController* village = nullptr;
    BuildingController* buildings = nullptr;
    Kitchen* kitchen = nullptr;
    Stand* stand = nullptr;
    DeliveryMan* man = nullptr;
    int delivered = 0, shelf = 0;
};

TEST_F(VillageDelivery, EveryUnlockBringsOneMoreDeliveryManAndTheUnlockIsStored) {
    StartWith([](SaveRecord&) {}, nlohmann::json::object());
    EXPECT_TRUE(village->Delivery().DeliveryMen().empty()) << "none before the first unlock";
    EXPECT_FALSE(stage->settings->HasKey(VillageZoneController::UnlockDeliverKey));

    VillageZoneController::OnDeliveryUnlock().Invoke();
    VillageZoneController::OnDeliveryUnlock().Invoke();
    ASSERT_EQ(village->Delivery().DeliveryMen().size(), 2u);
    // The stored value is a flag and not a count: two unlocks brought two men, yet it stays 1.
    // That is why the next start brings only one.
    EXPECT_EQ(stage->settings->GetInt(VillageZoneController::UnlockDeliverKey), 1);
    // A second StoredSettings opened on the same folder sees what is on disk, not what the running
    // stage holds in memory.
    EXPECT_EQ(Engine::StoredSettings(saves.path).GetInt(VillageZoneController::UnlockDeliverKey), 1)
        << "written to the settings file at once";

    stage->Frame();
    for (const auto& man : village->Delivery().DeliveryMen()) {
        ASSERT_TRUE(man);
        EXPECT_TRUE(man->Transform()->GameObject()->ActiveInHierarchy());
        EXPECT_EQ(man->CommandState(), CommandState::Standby) << "no kitchen has cans yet";
    }
    EXPECT_NE(Man(0), Man(1));
    // Each wears an outfit drawn from the delivery men's sprite lists, shown part by part.
    const CreatureSprite& lists = DataManager::Instance()->DeliveryManDataSo->CreatureSprites;
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CreatureSprite& outfit = Man(i)->Outfit();
        auto* look = Man(i)->spriteTransform->GameObject()->GetComponent<NPCAppearance>();
        ASSERT_NE(look, nullptr);
        // An outfit has the same type as the lists it is drawn from, but each part checked here
        // holds exactly one sprite.
        ASSERT_EQ(outfit.Body.size(), 1u);
        EXPECT_NE(std::find(lists.Body.begin(), lists.Body.end(), outfit.Body[0]), lists.Body.end());
        EXPECT_EQ(look->Body->Sprite(), outfit.Body[0]);
        ASSERT_EQ(outfit.Hat.size(), 1u);
        EXPECT_EQ(look->Hat->Sprite(), outfit.Hat[0]);
        EXPECT_TRUE(look->Hat->Enabled());
        EXPECT_FALSE(look->Scarf->Enabled()) << "delivery men wear no scarf";
    }

    // The next start: one delivery man, however many unlocks came before.
    StartWith([](SaveRecord&) {}, {{"unlock_deliver", 1}});
    EXPECT_EQ(village->Delivery().DeliveryMen().size(), 1u);
}

TEST_F(VillageDelivery, ADeliveryManCarriesTheKitchensCansToTheStandThatSellsThem) {
    ASSERT_NO_FATAL_FAILURE(StartAppleTrade(9, 0));
    const int capacity = man->StatsModule()->MaxProductInventorySize();
    ASSERT_LT(2 * capacity, 9);

    std::vector<CommandState> states{man->CommandState()};
    const auto note = [&] {
        if (states.back() != man->CommandState()) states.push_back(man->CommandState());
    };
    ASSERT_TRUE(RunUntil([&] { return delivered == 2 * capacity; }, 60.0, note))
        << "delivered " << delivered << ", the kitchen holds "
        << kitchen->ProductInventory()->GetItemCount("ProductA_A");
    // Sent off in the first frame already; full, to the stand; empty, free; back to the kitchen.
    EXPECT_EQ((std::vector<CommandState>(states.begin(), states.begin() + std::min<size_t>(states.size(), 4))),
              (std::vector<CommandState>{CommandState::MoveTo, CommandState::Deliver, CommandState::NoOrder,
                                         CommandState::MoveTo}));

    // One can is left and the kitchen will make no more (no fruit, nothing cooking): he takes
    // it to the stand rather than wait for a full bag that never comes.
    ASSERT_TRUE(RunUntil([&] { return delivered == 9; }, 20.0, note))
        << "delivered " << delivered << ", he carries "
        << ::testing::PrintToString(man->InventoryModule()->Inventory());
    EXPECT_EQ(kitchen->ProductInventory()->GetItemCount("ProductA_A"), 0);
    EXPECT_FALSE(man->HaveAnyItem());
    RunFor(1.0);
    EXPECT_EQ(man->CommandState(), CommandState::Standby) << "nothing left to carry";
}

// While his kitchen still cooks he waits for the next can; once its fruit is used up he sets
// off with the three he has, short of his four.
TEST_F(VillageDelivery, ADeliveryManWaitsWhileHisKitchenCooksThenCarriesWhatHeHas) {
    ASSERT_NO_FATAL_FAILURE(StartAppleTrade(1, 2));
    ASSERT_EQ(man->StatsModule()->MaxProductInventorySize(), 4);

    int mostCarried = 0;
    bool leftEarly = false;
    const auto watch = [&] {
        mostCarried = std::max(mostCarried, man->InventoryModule()->CurrentInventorySize());
        if (man->CommandState() == CommandState::Deliver && kitchen->IsAnyProductComing()) leftEarly = true;
    };
    ASSERT_TRUE(RunUntil([&] { return man->CommandState() == CommandState::Deliver; }, 30.0, watch));
    EXPECT_FALSE(leftEarly) << "he set off while a can was still cooking";
    EXPECT_EQ(man->InventoryModule()->CurrentInventorySize(), 3);
    ASSERT_TRUE(RunUntil([&] { return !man->HaveAnyItem(); }, 20.0, watch));
    RunFor(1.0);  // the last can lands on the shelf
    EXPECT_EQ(mostCarried, 3);
    EXPECT_EQ(delivered, 3) << "all three reached the stand";
}

}  // namespace
