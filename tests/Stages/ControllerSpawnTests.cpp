/*
 * Fills the building and hunting-zone controllers with named spawn points and templates, calls
 * RegisterReference and reads back what was placed where. Points and templates are paired by their
 * index in two lists, so both have to be filled before that call. The tests write straight into
 * the controllers' spawn data and into the level data shared through the fixture. Results are
 * compared by name, order and position, and captured log lines show what was reported on the way.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "StageFixture.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZoneController.h"

namespace {

class ControllerSpawnTest : public StageFixture {
protected:
    BuildingController* buildings = scenes.CreateGameObject("BuildingController")->AddComponent<BuildingController>();
    HuntingZoneController* hunting =
        scenes.CreateGameObject("HuntingZoneController")->AddComponent<HuntingZoneController>();
};

TEST_F(ControllerSpawnTest, KitchensStandsAndTheDeskStandOnTheirSpawnPointsInOrder) {
    for (int i = 0; i < 3; ++i) {
        buildings->buildingSpawnData.KitchenSpawner.push_back(
            SpawnPoint("KitchenPoint" + std::to_string(i), {float(i) * 4.f, 10.f, 0.f}));
        levels.Kitchen.push_back(Template("Kitchen" + std::to_string(i)));
    }
    buildings->buildingSpawnData.StandSpawner.push_back(SpawnPoint("StandPoint", {-3, -3, 0}));
    levels.Stand.push_back(Template("Stand0"));
    buildings->buildingSpawnData.ManagementDeskSpawner = SpawnPoint("DeskPoint", {0, -8, 0});
    levels.ManagementDesk = Template("Desk");

    buildings->RegisterReference(nullptr);

    const auto& spawned = buildings->SpawnedBuildings();
    EXPECT_EQ(Names(spawned), (std::vector<std::string>{"Kitchen0", "Kitchen1", "Kitchen2", "Stand0", "Desk"}));
    for (int i = 0; i < 3; ++i) {
        Engine::Transform* kitchen = spawned[size_t(i)]->Transform();
        EXPECT_EQ(kitchen->Parent(), buildings->buildingSpawnData.KitchenSpawner[size_t(i)]->Transform());
        // The kitchen hangs under its point with no offset, so its world position is the point's
        // own: index 2 ends up at (8, 10, 0).
        EXPECT_EQ(kitchen->LocalPosition(), Engine::Vector3::Zero());
        EXPECT_EQ(kitchen->Position(), Engine::Vector3(float(i) * 4.f, 10.f, 0.f));
    }
    EXPECT_EQ(spawned[4]->Transform()->Position(), Engine::Vector3(0, -8, 0));
}

TEST_F(ControllerSpawnTest, AMissingSpawnPointOrTemplateLeavesThatPlaceEmptyWithoutComplaint) {
    auto& spawn = buildings->buildingSpawnData;
    // Index 0 has a point and a template, index 1 lacks the point, index 2 lacks the template and
    // index 3 lies past the end of the templates, so Kitchen0 alone is built.
    spawn.KitchenSpawner = {SpawnPoint("P0", {0, 0, 0}), nullptr, SpawnPoint("P2", {2, 0, 0}),
                            SpawnPoint("P3", {3, 0, 0})};
    levels.Kitchen = {Template("Kitchen0"), Template("Kitchen1"), nullptr};  // one short of the points
    spawn.StandSpawner = {SpawnPoint("S0", {0, 5, 0})};                      // no stand templates at all
    levels.ManagementDesk = Template("Desk");                                // and no desk point

    Engine::LogCapture log;
    buildings->RegisterReference(nullptr);
    EXPECT_EQ(Names(buildings->SpawnedBuildings()), (std::vector<std::string>{"Kitchen0"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(buildings->Buildings().empty());
}

TEST_F(ControllerSpawnTest, HuntingZonesFollowTheFirstLevelsTemplatesAndLogEachOne) {
    playerData.ItemPickupRange = 2.5f;
    auto& points = hunting->_huntingZoneSpawnData.HuntingZoneSpawners;
    points = {SpawnPoint("H0", {20, 0, 0}), SpawnPoint("H1", {20, 10, 0})};
    LevelObjects first;
    first.HuntingZones = {Template("HuntingZone_A"), Template("HuntingZone_B"), Template("HuntingZone_C")};
    LevelObjects second;
    second.HuntingZones = {Template("OtherLevelZone")};
    levels.Levels = {first, second};

    Engine::LogCapture log;
    hunting->RegisterReference(nullptr, nullptr, nullptr);

    EXPECT_EQ(Names(hunting->SpawnedHuntingZones()), (std::vector<std::string>{"HuntingZone_A", "HuntingZone_B"}))
        << "the third template has no spawn point";
    EXPECT_EQ(hunting->SpawnedHuntingZones()[1]->Transform()->Position(), Engine::Vector3(20, 10, 0));
    // The log has a line for each of the first level's three templates, although two zones were
    // placed. The count is therefore one more than the spawned list holds.
    EXPECT_EQ(log.Count("初始化一个狩猎"), 3u);
    EXPECT_FLOAT_EQ(hunting->PlayerItemPickupRange(), 2.5f);
    EXPECT_EQ(hunting->Player(), nullptr);
}

}  // namespace
