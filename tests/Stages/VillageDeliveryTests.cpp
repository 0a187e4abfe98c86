// The village brings delivery men in: one per unlock, remembered in the stored settings.
#include <gtest/gtest.h>

#include "Creatures/IDeliveryMan.h"
#include "Engine/Storage/StoredSettings.h"
#include "Stages/VillageZoneController.h"
#include "Support/FirstStage.h"

namespace {

TEST(VillageDelivery, EveryUnlockBringsOneMoreDeliveryManAndTheUnlockIsStored) {
    TestSupport::FirstStage stage;
    ASSERT_TRUE(stage.Ready()) << ::testing::PrintToString(stage.errors);
    auto* village = stage.scenes->FindObjectOfType<VillageZoneController>();
    ASSERT_NE(village, nullptr);
    EXPECT_TRUE(village->Delivery().DeliveryMen().empty()) << "none before the first unlock";
    EXPECT_FALSE(stage.settings->HasKey(VillageZoneController::UnlockDeliverKey));

    VillageZoneController::OnDeliveryUnlock().Invoke();
    VillageZoneController::OnDeliveryUnlock().Invoke();
    ASSERT_EQ(village->Delivery().DeliveryMen().size(), 2u);
    EXPECT_EQ(stage.settings->GetInt(VillageZoneController::UnlockDeliverKey), 1);
    EXPECT_EQ(Engine::StoredSettings(stage.saves.path).GetInt(VillageZoneController::UnlockDeliverKey), 1)
        << "written to the settings file at once";

    stage.Frame();
    for (const auto& man : village->Delivery().DeliveryMen()) {
        ASSERT_TRUE(man);
        EXPECT_TRUE(man->Transform()->GameObject()->ActiveInHierarchy());
        EXPECT_EQ(man->CommandState(), CommandState::Standby) << "no kitchen has cans yet";
    }
    EXPECT_NE(village->Delivery().DeliveryMen()[0].Get(), village->Delivery().DeliveryMen()[1].Get());
}

}  // namespace
