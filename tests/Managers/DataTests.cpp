/*
 * Checks the table type GameData and the asset cache of AssetsManager. A table takes headers and
 * rows through ApplyData and turns them into a grid when GetData is first asked, so errors in the
 * rows surface at that request. The cache is tested through a counting loader that stands in for
 * the real one.
 */
#include <gtest/gtest.h>

#include "Managers/AssetsManager.h"
#include "Managers/DataAssets/GameData.h"
#include "Managers/DataAssets/ZoneDataSO.h"

namespace {

TEST(GameDataTest, GridHasTheShapeOfTheAppliedTableAndIsBuiltOnce) {
    GameData table;
    EXPECT_EQ(table.GetData(), nullptr);
    table.ApplyData({"Level", "Cost"}, {{"1", "10"}, {"2", "25"}, {"3", "60"}});
    ASSERT_EQ(table.GetDataRows().size(), 3u);
    EXPECT_EQ(table.GetDataRows()[2].rowData, (std::vector<std::string>{"3", "60"}));
    const GameData::Grid* grid = table.GetData();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(*grid, (GameData::Grid{{"1", "10"}, {"2", "25"}, {"3", "60"}}));
    // Compares addresses, not contents: a rebuilt grid with equal cells could fail.
    EXPECT_EQ(table.GetData(), grid) << "the second request reuses the grid";

    // New data must drop the grid already built, or GetData would go on returning the three old
    // rows.
    table.ApplyData({"Level"}, {{"9"}});
    EXPECT_EQ(*table.GetData(), (GameData::Grid{{"9"}}));
}

TEST(GameDataTest, NoRowsOrNoHeadersGiveNothing) {
    GameData noRows;
    noRows.ApplyData({"A"}, {});
    EXPECT_EQ(noRows.GetData(), nullptr);
    GameData noHeaders;
    noHeaders.ApplyData({}, {{"1"}});
    EXPECT_EQ(noHeaders.GetData(), nullptr);
}

TEST(GameDataTest, AShortRowIsAContentErrorNamingTheTableAndRow) {
    GameData table;
    table.SetName("KitchenData");
    table.ApplyData({"Level", "Cost"}, {{"1", "10"}, {"2"}});
    try {
        // The exception comes from GetData, as ApplyData accepts the short row. The message counts
        // rows from one, so the row at index 1 is reported as row 2.
        table.GetData();
        FAIL() << "a short row must be reported";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "table KitchenData: row 2 has 1 cells, the table has 2 columns");
    }
    GameData wide;
    wide.ApplyData({"Level"}, {{"1", "extra"}});
    EXPECT_EQ(*wide.GetData(), (GameData::Grid{{"1"}})) << "cells beyond the headers are not in the grid";
}

TEST(AssetsManagerTest, LoadsEachPathOnceAndRemembersMisses) {
    HuntingZoneDataSO zone;
    std::map<std::string, int> loads;
    auto& assets = AssetsManager::Instance();
    // The loader counts calls per path. One call each after repeated requests shows that a null
    // result is remembered as well as a found asset.
    assets.SetLoader([&](const std::string& path) -> const Engine::DataAsset* {
        ++loads[path];
        return path == "Data/HuntingZone" ? &zone : nullptr;
    });
    EXPECT_EQ(assets.GetAsset("Data/HuntingZone"), &zone);
    EXPECT_EQ(assets.GetAsset<HuntingZoneDataSO>("Data/HuntingZone"), &zone);
    EXPECT_EQ(assets.GetAsset("Data/Missing"), nullptr);
    EXPECT_EQ(assets.GetAsset("Data/Missing"), nullptr);
    EXPECT_EQ(loads, (std::map<std::string, int>{{"Data/HuntingZone", 1}, {"Data/Missing", 1}}));
    // The manager is a singleton and the loader refers to local variables, so it must be taken out
    // before they go.
    assets.SetLoader({});
}

}  // namespace
