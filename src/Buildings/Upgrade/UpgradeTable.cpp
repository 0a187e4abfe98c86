/*
 * Turns the text cells of an upgrade table into numbers by level and column. IntValue and
 * FloatValue both go through Value, which bounds the level by MaxLevel, finds the column by name
 * and parses the cell; a failure on the way ends in nullopt or the caller's fallback. Nothing is
 * cached, so each lookup walks the level run again. Check uses the same parsing to list what is
 * wrong with a table.
 */
#include "Buildings/Upgrade/UpgradeTable.h"

#include <charconv>
#include <cmath>
#include <map>

#include "Managers/DataAssets/GameData.h"

namespace {

std::optional<double> Number(const std::string& cell) {
    double v = 0;
    const char* end = cell.data() + cell.size();
    auto [at, ec] = std::from_chars(cell.data(), end, v);
    // The whole cell has to be consumed: "12" gives 12, while "12s", " 12" and an empty cell give
    // nothing. from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (ec != std::errc{} || at != end || cell.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The row's level, when its Level cell is a whole number.
std::optional<int> LevelOf(const std::vector<std::string>& cells, int levelColumn) {
    if (levelColumn < 0 || static_cast<size_t>(levelColumn) >= cells.size()) return std::nullopt;
    const std::optional<double> v = Number(cells[static_cast<size_t>(levelColumn)]);
    // Refuses fractions such as 2.5 and anything below 1; the upper bound keeps the cast to int in
    // range.
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 1e6) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

int UpgradeTable::ColumnOf(std::string_view column) const {
    if (!_table) return -1;
    const auto& names = _table->ColumnNames();
    for (size_t c = 0; c < names.size(); ++c)
        if (names[c] == column) return static_cast<int>(c);
    return -1;
}

int UpgradeTable::MaxLevel() const {
    if (!_table) return 0;
    const int levelColumn = ColumnOf(LevelColumn);
    int top = 0;
    // Levels count up from 1 without a gap; the first row that breaks the run ends the table.
    for (const SerializableRow& row : _table->GetDataRows()) {
        // An unreadable level is an empty optional, which never equals a number, so it ends the
        // run too. Levels 1, 2, 4 give a top level of 2, and a missing Level column gives 0.
        if (LevelOf(row.rowData, levelColumn) != top + 1) break;
        ++top;
    }
    return top;
}

std::optional<double> UpgradeTable::Value(int level, std::string_view column) const {
    if (level < 1 || level > MaxLevel()) return std::nullopt;
    const int c = ColumnOf(column);
    if (c < 0) return std::nullopt;
    // MaxLevel has confirmed that rows up to this level are numbered 1, 2, 3 in order, so level N
    // sits at index N - 1.
    const auto& cells = _table->GetDataRows()[static_cast<size_t>(level - 1)].rowData;
    if (static_cast<size_t>(c) >= cells.size()) return std::nullopt;
    return Number(cells[static_cast<size_t>(c)]);
}

int UpgradeTable::IntValue(int level, std::string_view column, int fallback) const {
    const std::optional<double> v = Value(level, column);
    // A fraction is not rounded: 2.5 returns the fallback. The 1e9 limit keeps the cast within
    // int.
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return fallback;
    return static_cast<int>(*v);
}

float UpgradeTable::FloatValue(int level, std::string_view column, float fallback) const {
    const std::optional<double> v = Value(level, column);
    if (!v || std::fabs(*v) > 1e9) return fallback;
    return static_cast<float>(*v);
}

const std::vector<std::string>* UpgradeTable::ColumnsOf(const std::string& tableName) {
    // Static, so the pointer handed out stays valid after the call.
    static const std::map<std::string, std::vector<std::string>> columns = {
        {"KitchenData", {"RequiredOption1Level"}},
        {"KitchenOption1ValueData", {"ExtraCapacity"}},
        {"KitchenOption1CostData", {"Cost"}},
        {"KitchenOption2ValueData", {"ProductLeadTime"}},
        {"KitchenOption2CostData", {"Cost", "RequiredBuildingLevel"}},
        {"ManagementDeskData", {"RequiredOption1Level"}},
        {"ManagementDeskOption1ValueData", {"RevenueFactor"}},
        {"ManagementDeskOption1CostData", {"Cost"}},
        {"ManagementDeskOption2ValueData", {"PaymentDelayFactor"}},
        {"ManagementDeskOption2CostData", {"Cost", "RequiredBuildingLevel"}},
    };
    const auto it = columns.find(tableName);
    return it == columns.end() ? nullptr : &it->second;
}

void UpgradeTable::Check(const GameData& table, std::vector<std::string>& problems) {
    const std::vector<std::string>* columns = ColumnsOf(table.Name());
    if (!columns) return;
    const UpgradeTable t(&table);
    for (const std::string& column : *columns)
        if (t.ColumnOf(column) < 0) problems.push_back("an upgrade table needs the column " + column);
    const int levelColumn = t.ColumnOf(LevelColumn);
    if (levelColumn < 0) {
        problems.push_back("an upgrade table needs the column Level");
        // The row checks below compare Level cells, so without that column they would report every
        // row.
        return;
    }
    const auto& rows = table.GetDataRows();
    if (rows.empty()) problems.push_back("an upgrade table lists level 1 at least; it has no rows");
    // Is -1 for the tables that have no such column, which skips the lead time check in the loop.
    const int leadTime = t.ColumnOf("ProductLeadTime");
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string row = "row " + std::to_string(r + 1) + " after the header";
        if (LevelOf(rows[r].rowData, levelColumn) != static_cast<int>(r) + 1)
            problems.push_back(row + ", Level: expected " + std::to_string(r + 1) +
                               " (levels count up from 1 in order)");
        // A kitchen with no lead time would make a can every frame.
        if (leadTime >= 0 && static_cast<size_t>(leadTime) < rows[r].rowData.size()) {
            const std::optional<double> v = Number(rows[r].rowData[static_cast<size_t>(leadTime)]);
            // Only a readable number is judged here; a cell that does not parse adds no message.
            if (v && *v <= 0) problems.push_back(row + ", ProductLeadTime: expected a number above 0, got " +
                                                 rows[r].rowData[static_cast<size_t>(leadTime)]);
        }
    }
}
