#include "Managers/DataAssets/GameData.h"

#include <memory>

#include <stdexcept>

void GameData::ApplyData(std::vector<std::string> newColumnNames, const Grid& newData) {
    columnNames = std::move(newColumnNames);
    dataRows.clear();
    for (const auto& cells : newData) dataRows.push_back(SerializableRow{cells});
    cachedData.reset();
}

const GameData::Grid* GameData::GetData() const {
    if (cachedData) return &*cachedData;
    if (dataRows.empty() || columnNames.empty()) return nullptr;
    Grid grid;
    grid.reserve(dataRows.size());
    for (size_t r = 0; r < dataRows.size(); ++r) {
        const auto& cells = dataRows[r].rowData;
        if (cells.size() < columnNames.size())
            throw std::runtime_error("table " + Name() + ": row " + std::to_string(r + 1) + " has " +
                                     std::to_string(cells.size()) + " cells, the table has " +
                                     std::to_string(columnNames.size()) + " columns");
        grid.emplace_back(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(columnNames.size()));
    }
    cachedData = std::move(grid);
    return &*cachedData;
}

std::unique_ptr<Engine::DataAsset> GameData::FromTable(const std::string&, const Engine::CsvTable& table) {
    auto data = std::make_unique<GameData>();
    data->ApplyData(table.columns, table.rows);
    return data;
}
