#pragma once
// A text table: named columns and rows of cells, with a grid built on first request.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/CsvTable.h"
#include "Engine/Core/Reflect.h"
#include "Managers/DataAssets/SerializableRow.h"

class GameData : public Engine::DataAsset {
public:
    using Grid = std::vector<std::vector<std::string>>;  // [row][column]

    // Replaces the table with these headers and rows (the import step of an authored table).
    void ApplyData(std::vector<std::string> newColumnNames, const Grid& newData);
    // The table as [row][column], or null when it has no rows or no headers. A row shorter
    // than the headers is a content error (std::runtime_error naming the table and the row).
    const Grid* GetData() const;
    const std::vector<SerializableRow>& GetDataRows() const { return dataRows; }
    std::vector<SerializableRow>& GetDataRows() { return dataRows; }
    const std::vector<std::string>& ColumnNames() const { return columnNames; }
    // Every table in content/tables becomes a GameData asset under the table's name.
    static std::unique_ptr<Engine::DataAsset> FromTable(const std::string& name, const Engine::CsvTable& table);

    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "columnNames", columnNames);
        Engine::Field(v, "dataRows", dataRows);
        cachedData.reset();
    }
    // Short rows, and cells of the game's known columns (levels, costs, capacities, times,
    // factors) that are not numbers in their range.
    void CheckContent(const Engine::Catalogs& /*catalogs*/, std::vector<std::string>& problems) const override;

private:
    std::vector<std::string> columnNames;
    std::vector<SerializableRow> dataRows;
    mutable std::optional<Grid> cachedData;
};
