// Buildings whose content lacks what they need: each one says so in the log and stays out of
// play (no key, so the stage does not list it), and the frames it lives through go on without
// it. A desk whose template lists no cashier takes the hire and says there is nobody to bring.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Buildings/Kitchen.h"
#include "Buildings/ManagementDesk.h"
#include "Buildings/Payment/ManagementDeskPaymentModule.h"
#include "Buildings/Stand.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "EconomyFixture.h"
#include "Engine/Core/Log.h"
#include "Managers/DataManager.h"

namespace EconomyTest {
namespace {

// A line of the log that holds `part`, at `level`.
bool Logged(const Engine::LogCapture& log, Engine::LogLevel level, const std::string& part) {
    // A line matches when its level is equal and its text contains `part` anywhere, so tests can
    // quote a stable fragment of a message instead of the whole line.
    for (const auto& line : log.Lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

// Points the shared DataManager at data objects owned by the fixture, filled in with nothing but
// their building type, so a test can spoil one building's data without touching the real content.
class BuildingContentFaultTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        DataManager* data = DataManager::Instance();
        // Filled by position, so the order here must match the fields of `Kept`: kitchen, stand,
        // desk.
        kept = {data->KitchenADataSo, data->StandADataSo, data->ManagementDeskDataSo};
        kitchenData.BuildingType = EBuildingType::KitchenA;
        standData.BuildingType = EBuildingType::StandA;
        deskData.BuildingType = EBuildingType::ManagementDesk;
        // The manager now holds raw pointers into this fixture, so TearDown has to put the old
        // ones back before these members are destroyed.
        data->KitchenADataSo = &kitchenData;
        data->StandADataSo = &standData;
        data->ManagementDeskDataSo = &deskData;
    }
    void TearDown() override {
        DataManager* data = DataManager::Instance();
        // Restores from `kept` whatever the test left behind, including the pointers a case has
        // set to null.
        data->KitchenADataSo = kept.kitchen;
        data->StandADataSo = kept.stand;
        data->ManagementDeskDataSo = kept.desk;
        Fixture::TearDown();
    }

    struct Kept {
        const KitchenDataSO* kitchen;
        const StandDataSO* stand;
        const ManagementDeskDataSO* desk;
    } kept{};
    KitchenDataSO kitchenData;
    StandDataSO standData;
    ManagementDeskDataSO deskData;
};

TEST_F(BuildingContentFaultTest, ABuildingMissingWhatItNeedsSaysSoAndStaysOutOfPlay) {
    struct Case {
        const char* name;
        // Builds the faulty building but leaves it uninitialized, because the loop must hand over
        // the item factory first.
        std::function<BuildingZone*(BuildingContentFaultTest&, Engine::GameObject*)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"a kitchen that makes fruit",
         [](BuildingContentFaultTest&, Engine::GameObject* go) -> BuildingZone* {
             auto* kitchen = go->AddComponent<Kitchen>();
             kitchen->CustomSetting().OutputItemType = EItemType::Material;
             return kitchen;
         },
         "a kitchen must make a product"},
        {"a stand without its data",
         [](BuildingContentFaultTest&, Engine::GameObject* go) -> BuildingZone* {
             // Stays null for the rest of the loop; the desk case after it clears a pointer of its
             // own, so the cases do not depend on each other here.
             DataManager::Instance()->StandADataSo = nullptr;
             return go->AddComponent<Stand>();
         },
         "the data holder has no stand data for it"},
        {"a desk without its data",
         [](BuildingContentFaultTest&, Engine::GameObject* go) -> BuildingZone* {
             DataManager::Instance()->ManagementDeskDataSo = nullptr;
             return go->AddComponent<ManagementDesk>();
         },
         "the data holder has no desk data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier building cannot satisfy
        // this one's check.
        Engine::LogCapture log;
        BuildingZone* building = c.make(*this, scenes.CreateGameObject(c.name));
        // `make` returns the common base, so the factory setter is reached by a cast across to the
        // interface; the assertion guards the call that follows.
        auto* set = dynamic_cast<Modules::DesignPatterns::Singletons::IRegisterReference<IItemFactory*>*>(building);
        ASSERT_NE(set, nullptr);
        set->RegisterReference(factory.get());
        building->Initialize();
        Frames(30);
        EXPECT_TRUE(Logged(log, Engine::LogLevel::Error, c.logged));
        EXPECT_TRUE(building->BuildingKey().empty()) << "not listed by the stage";
        // The hire event is static, not tied to one desk, so it can be raised even though this
        // desk is out of play; the two frames after it must pass without trouble.
        if (dynamic_cast<ManagementDesk*>(building)) ManagementDesk::OnUnlockSale().Invoke();
        Frames(2);
    }
}

TEST_F(BuildingContentFaultTest, ADeskWithNoCashierListedTakesTheHireAndSaysNobodyCanCome) {
    Engine::LogCapture log;
    auto* desk = scenes.CreateGameObject("ManagementDesk")->AddComponent<ManagementDesk>();
    desk->DefaultSetting().managementDeskInventory = Point("Pile", {0, -2, 0});
    // Pins the premise: with a cashier listed, the warning expected below would have no reason to
    // appear.
    ASSERT_TRUE(desk->CustomSetting().Cashier.empty());
    desk->RegisterReference(factory.get());
    desk->Initialize();
    ManagementDesk::OnUnlockSale().Invoke();  // the worker panel's hire
    Frames(30);
    EXPECT_TRUE(Logged(log, Engine::LogLevel::Warning, "no cashier to bring out"));
    EXPECT_EQ(desk->PaymentModule()->CurrentSpawnedCashierCount(), 0);
    // The key is what separates this from the test above: a missing cashier leaves the desk
    // listed, missing data does not.
    EXPECT_EQ(desk->BuildingKey(), "ManagementDesk") << "the desk itself still works";
}

}  // namespace
}  // namespace EconomyTest
