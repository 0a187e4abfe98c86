/*
 * Keeps a text table as column names and rows, serves it as a grid and checks its cells. FromTable
 * fills a new asset through ApplyData; the first successful GetData copies the rows into
 * cachedData and later calls return that same grid. ApplyData drops the cache, so a grid pointer
 * taken earlier must not be used after it. CheckContent reads the raw rows instead and collects
 * problems where GetData would throw.
 */
#include "Managers/DataAssets/GameData.h"

#include "Buildings/Upgrade/UpgradeTable.h"

#include <charconv>
#include <cmath>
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
        // Cells beyond the headers are cut off: with 3 columns, a row of 5 cells keeps its first
        // 3. Every grid row thus has exactly one cell per column.
        grid.emplace_back(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(columnNames.size()));
    }
    // Stored only once complete, so a short row that throws leaves no half-built grid behind and
    // the next call throws again.
    cachedData = std::move(grid);
    return &*cachedData;
}

namespace {

// What the cells of the game's table columns hold, by column name, whatever the table. A
// column not named here is free text (a quest's goal).
struct ColumnRule {
    const char* column;
    bool whole;  // a whole number, else any number
    Engine::FieldRange range;
};
const ColumnRule kColumnRules[] = {
    {"Level", true, Engine::AtLeast(1)},
    {"Stage", true, Engine::AtLeast(1)},
    {"Index", true, Engine::AtLeast(0)},
    {"Count", true, Engine::AtLeast(0)},
    {"Reward", true, Engine::AtLeast(0)},
    {"Cost", true, Engine::AtLeast(0)},
    {"UpgradeCost", true, Engine::AtLeast(0)},
    {"MaterialCapacity", true, Engine::AtLeast(0)},
    {"ProductCapacity", true, Engine::AtLeast(0)},
    {"MoneyCapacity", true, Engine::AtLeast(0)},
    {"ExtraCapacity", true, Engine::AtLeast(0)},
    {"ProductLeadTime", false, Engine::AtLeast(0)},
    {"PaymentDelay", false, Engine::AtLeast(0)},
    {"LeadTimeFactor", false, Engine::Above(0)},
    {"PaymentDelayFactor", false, Engine::Above(0)},
    {"RevenueFactor", false, Engine::Above(0)},
    // Upgrade tables: the level a building reaches and the level an option waits for.
    {"RequiredOption1Level", true, Engine::AtLeast(1)},
    {"RequiredBuildingLevel", true, Engine::AtLeast(1)},
};

// Accepts a cell only if the whole of it is a number: "12" passes, while " 12", "+12" and "12x"
// fail. With whole set, "3.5" fails too, because parsing stops at the dot. out is written only on
// success.
bool ReadCell(const std::string& cell, bool whole, double& out) {
    const char* end = cell.data() + cell.size();
    if (whole) {
        long long v = 0;
        auto [at, ec] = std::from_chars(cell.data(), end, v);
        if (ec != std::errc{} || at != end || cell.empty()) return false;
        out = static_cast<double>(v);
        return true;
    }
    double v = 0;
    auto [at, ec] = std::from_chars(cell.data(), end, v);
    // from_chars also reads "inf" and "nan" as numbers, hence the extra finite test.
    if (ec != std::errc{} || at != end || cell.empty() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

void GameData::CheckContent(const Engine::Catalogs& /*catalogs*/, std::vector<std::string>& problems) const {
    UpgradeTable::Check(*this, problems);
    for (size_t r = 0; r < dataRows.size(); ++r) {
        const auto& cells = dataRows[r].rowData;
        const std::string row = "row " + std::to_string(r + 1) + " after the header";
        if (cells.size() < columnNames.size()) {
            problems.push_back(row + ": expected " + std::to_string(columnNames.size()) + " cells, got " +
                               std::to_string(cells.size()));
            // The column loop below would index past the end of a short row, so its cells go
            // unchecked and the next row follows.
            continue;
        }
        for (size_t c = 0; c < columnNames.size(); ++c)
            for (const ColumnRule& rule : kColumnRules) {
                if (columnNames[c] != rule.column) continue;
                double value = 0;
                // The read result has to be tested first: after a failed read value is still 0,
                // which a range such as AtLeast(0) would accept, letting "abc" through as a cost.
                if (!ReadCell(cells[c], rule.whole, value) || !rule.range.Contains(value))
                    problems.push_back(row + ", " + columnNames[c] + ": expected " +
                                       (rule.whole ? "a whole number " : "a number ") + rule.range.Describe() +
                                       ", got \"" + cells[c] + "\"");
            }
    }
}

// Takes the parsed table as it is; a short row passes here and comes to light in CheckContent or
// GetData.
std::unique_ptr<Engine::DataAsset> GameData::FromTable(const std::string&, const Engine::CsvTable& table) {
    auto data = std::make_unique<GameData>();
    data->ApplyData(table.columns, table.rows);
    return data;
}
