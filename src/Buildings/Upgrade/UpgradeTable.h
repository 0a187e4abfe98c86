#pragma once
// One upgrade table read by level: a "Level" column numbering the rows 1, 2, 3 ... and the
// value columns of the building (a capacity, a lead time, a cost). Level N is the row whose
// Level cell is N; the table's top level is its last row. Cells are read as numbers; a cell
// that is not one reads as absent, so a broken table leaves the building at its base values
// instead of inventing a level (content validation names such cells).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameData;

class UpgradeTable {
public:
    static constexpr const char* LevelColumn = "Level";

    // A null table has no levels.
    explicit UpgradeTable(const GameData* table) : _table(table) {}

    // The highest level the table lists (0 for no table or no rows).
    int MaxLevel() const;
    // The cell of `column` on the row of `level`, as a number; nullopt without one.
    std::optional<double> Value(int level, std::string_view column) const;
    int IntValue(int level, std::string_view column, int fallback) const;
    float FloatValue(int level, std::string_view column, float fallback) const;

    // The columns the game reads from the upgrade table of this name (KitchenOption2ValueData,
    // ...), or null when the name is not one of the ten upgrade tables.
    static const std::vector<std::string>* ColumnsOf(const std::string& tableName);
    // The shape an upgrade table must have: a Level column numbering its rows 1, 2, 3 ... in
    // order, each column the game reads, and a lead time above 0. Tables of other names pass.
    static void Check(const GameData& table, std::vector<std::string>& problems);

private:
    int ColumnOf(std::string_view column) const;
    const GameData* _table;
};
