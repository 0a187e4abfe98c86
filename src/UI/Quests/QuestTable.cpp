/*
 * Turns the rows of a quest sheet into typed quest lists for each stage and describes cells it
 * cannot use as readable problems. Read wraps each row in a RowReader, whose getters return a
 * fallback after a bad cell and mark the row as spoiled, so one pass can name several problems
 * before the row is skipped. Lists end up sorted by number, with their quests in row order.
 * CheckContent runs the same Read, so the asset check names the problems the game would meet.
 */
#include "UI/Quests/QuestTable.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <sstream>

#include "Buildings/EBuildingType.h"
#include "Engine/Core/Enum.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Items/EMaterialType.h"
#include "Managers/DataAssets/GameData.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"

namespace {

// Counts and amounts stay far below what a balance or a counter can hold.
constexpr int kLargest = 1000000;

// Read gives up without these. Other columns it asks for, such as Reward2, Keys or ListTitle, may
// be absent and then read as empty cells.
const std::vector<std::string> kRequiredColumns{"Stage",       "List", "Index",  "Goal",      "Count",
                                                "Description", "Icon", "Reward", "RewardType"};

// The whole cell must be the number: "12" gives 12, while "12a" stops before the end and " 5" or
// "+5" fails at once. A value too large for int fails through ec.
std::optional<int> WholeNumber(const std::string& cell, int min) {
    int v = 0;
    const char* end = cell.data() + cell.size();
    auto [at, ec] = std::from_chars(cell.data(), end, v);
    if (cell.empty() || ec != std::errc{} || at != end || v < min || v > kLargest) return std::nullopt;
    return v;
}

// An empty optional equals none of the three, so an unknown name ends in nullopt just like a
// currency that quests do not pay.
std::optional<ECurrencyType> RewardCurrency(const std::string& cell) {
    auto type = Engine::EnumFromString<ECurrencyType>(cell);
    if (type == ECurrencyType::Gold || type == ECurrencyType::RedGem || type == ECurrencyType::Diamond) return type;
    return std::nullopt;
}

// A kitchen's or a stand's key (KitchenA_A, StandB_C) or a hunting zone's (HuntingZone_A); the
// desk is open from the start and no place the player opens.
bool IsPlaceKey(const std::string& key) {
    const auto parts = ParserModule::Split(key);
    if (parts.size() != 2 || !Engine::EnumFromString<EMaterialType>(parts[1])) return false;
    if (parts[0] == "HuntingZone") return true;
    const auto type = Engine::EnumFromString<EBuildingType>(parts[0]);
    return type && *type != EBuildingType::ManagementDesk;
}

// One data row, read cell by cell; a cell that cannot be used is one problem and spoils the row.
class RowReader {
public:
    // Columns, cells and problems are held by reference, so the reader must not outlive them. Read
    // makes a new one for each row.
    RowReader(const std::vector<std::string>& columns, const std::vector<std::string>& cells, size_t rowNumber,
              std::vector<std::string>& problems)
        : _columns(columns),
          _cells(cells),
          _row("row " + std::to_string(rowNumber) + " after the header"),
          _problems(problems) {}

    // Looks cells up by column name, so the order of columns does not matter. A missing column or
    // cell gives the empty text, which is static because a reference is returned.
    const std::string& Cell(const std::string& column) const {
        static const std::string empty;
        const auto at = std::find(_columns.begin(), _columns.end(), column);
        const size_t i = static_cast<size_t>(at - _columns.begin());
        return at == _columns.end() || i >= _cells.size() ? empty : _cells[i];
    }
    // A bad cell gives min, so reading goes on and further problems of the same row are named too.
    int Whole(const std::string& column, int min) {
        if (auto v = WholeNumber(Cell(column), min)) return *v;
        Problem(column, "a whole number from " + std::to_string(min) + " to " + std::to_string(kLargest));
        return min;
    }
    std::string Text(const std::string& column) {
        const std::string& text = Cell(column);
        if (text.empty()) Problem(column, "a text");
        return text;
    }
    ECurrencyType Currency(const std::string& column) {
        if (auto type = RewardCurrency(Cell(column))) return *type;
        Problem(column, "Gold, RedGem or Diamond");
        return ECurrencyType::Gold;
    }
    EQuestGoalType Goal(const std::string& column) {
        auto goal = Engine::EnumFromString<EQuestGoalType>(Cell(column));
        if (goal && *goal != EQuestGoalType::None) return *goal;
        std::string names;
        for (const auto& name : Engine::EnumNames<EQuestGoalType>())
            if (name != "None") names += (names.empty() ? "" : ", ") + name;
        Problem(column, "one of " + names);
        return EQuestGoalType::None;
    }
    // Both cells empty: no reward; otherwise both must hold one.
    QuestReward OptionalReward(const std::string& amountColumn, const std::string& typeColumn) {
        if (Cell(amountColumn).empty() && Cell(typeColumn).empty()) return {};
        // The amount starts at 1, because QuestFlow takes a second reward of 0 as none.
        return {Currency(typeColumn), Whole(amountColumn, 1)};
    }
    // Space-separated place keys for an OpenBuildings goal of `count` places.
    std::vector<std::string> Places(const std::string& column, EQuestGoalType goal, int count) {
        std::vector<std::string> keys;
        std::istringstream words(Cell(column));
        for (std::string key; words >> key;) keys.push_back(key);
        if (keys.empty()) return keys;
        if (goal != EQuestGoalType::OpenBuildings) {
            Problem(column, "no keys (only OpenBuildings counts places by key)");
            return {};
        }
        for (const std::string& key : keys)
            if (!IsPlaceKey(key)) {
                Problem(column,
                        "building or hunting-zone keys such as KitchenA_A or HuntingZone_B, not \"" + key + "\"");
                return {};
            }
        // The set drops repeats, so a smaller size means a key was given twice. Measure walks the
        // keys one by one and would count such a place twice.
        if (std::set<std::string>(keys.begin(), keys.end()).size() != keys.size()) {
            Problem(column, "each key once");
            return {};
        }
        // Two keys can measure 2 at most, so a Count of 3 could not be reached. More keys than
        // Count are fine: any Count of them complete the quest.
        if (static_cast<int>(keys.size()) < count) {
            Problem(column, "at least Count (" + std::to_string(count) + ") keys");
            return {};
        }
        return keys;
    }
    bool Empty(const std::string& column) const { return Cell(column).empty(); }
    // A line reads, for example: row 2 after the header, Count: expected a whole number from 1 to
    // 1000000, got "x".
    void Problem(const std::string& column, const std::string& expected) {
        _problems.push_back(_row + ", " + column + ": expected " + expected + ", got \"" + Cell(column) + "\"");
        _spoiled = true;
    }
    void Problem(const std::string& what) {
        _problems.push_back(_row + ": " + what);
        _spoiled = true;
    }
    bool Spoiled() const { return _spoiled; }

private:
    const std::vector<std::string>& _columns;
    const std::vector<std::string>& _cells;
    std::string _row;
    std::vector<std::string>& _problems;
    bool _spoiled = false;
};

const std::vector<QuestListDefinition>& NoLists() {
    static const std::vector<QuestListDefinition> none;
    return none;
}

}  // namespace

// Problems are appended, and what the caller already had there stays. If a required column is
// missing, the table comes back empty.
QuestTable QuestTable::Read(const GameData& data, std::vector<std::string>& problems) {
    QuestTable table;
    const std::vector<std::string>& columns = data.ColumnNames();
    bool whole = true;
    for (const std::string& column : kRequiredColumns)
        if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
            problems.push_back("column " + column + " is missing");
            whole = false;
        }
    if (!whole) return table;

    std::map<int, std::set<int>> indexes;                 // stage -> quest indexes seen
    std::map<std::pair<int, int>, bool> listsWithHeader;  // (stage, list) -> its first row named it
    const auto& rows = data.GetDataRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        RowReader row(columns, rows[r].rowData, r + 1, problems);
        // A short row gets one problem as a whole instead of one for each missing cell.
        if (rows[r].rowData.size() < columns.size()) {
            row.Problem("expected " + std::to_string(columns.size()) + " cells, got " +
                        std::to_string(rows[r].rowData.size()));
            continue;
        }
        const int stage = row.Whole("Stage", 1);
        const int list = row.Whole("List", 1);
        QuestDefinition quest;
        quest.index = row.Whole("Index", 0);
        quest.goal = row.Goal("Goal");
        quest.count = row.Whole("Count", 1);
        quest.description = row.Text("Description");
        quest.icon = row.Text("Icon");
        quest.reward1 = {row.Currency("RewardType"), row.Whole("Reward", 0)};
        quest.reward2 = row.OptionalReward("Reward2", "Reward2Type");
        quest.keys = row.Places("Keys", quest.goal, quest.count);
        // Checked before the index is recorded, so a spoiled row does not use up its index and a
        // good row with the same one can still follow.
        if (row.Spoiled()) continue;
        // Indexes must be unique across the whole stage, not just in their list, because the save
        // record keys progress by stage and quest index. The first row keeps the index.
        if (!indexes[stage].insert(quest.index).second) {
            row.Problem("Index", "an index not used before in stage " + std::to_string(stage));
            continue;
        }

        // Lists are inserted by number, whatever the order of the rows: after lists 1 and 3, a
        // first row for list 2 goes between them. QuestFlow plays them in this order.
        std::vector<QuestListDefinition>& lists = table._stages[stage];
        auto it = std::find_if(lists.begin(), lists.end(), [list](const auto& l) { return l.number == list; });
        const bool first = it == lists.end();
        // One filled cell is enough to count as naming the list, so a half-filled first row gets a
        // problem for each cell left empty.
        const bool namesList = !row.Empty("ListTitle") || !row.Empty("ListIcon") || !row.Empty("ListReward") ||
                               !row.Empty("ListRewardType");
        if (first) {
            QuestListDefinition fresh;
            fresh.number = list;
            if (namesList) {
                fresh.title = row.Text("ListTitle");
                fresh.icon = row.Text("ListIcon");
                // A reward of 0 is allowed; QuestFlow then finishes the list without opening the
                // reward panel.
                fresh.reward = {row.Currency("ListRewardType"), row.Whole("ListReward", 0)};
            } else {
                row.Problem("ListTitle",
                            "the title, icon and reward of list " + std::to_string(list) + " on its first row");
            }
            // A list without its own cells still plays, with no title and no reward.
            it = lists.insert(std::upper_bound(lists.begin(), lists.end(), fresh,
                                               [](const auto& a, const auto& b) { return a.number < b.number; }),
                              std::move(fresh));
        } else if (namesList) {
            row.Problem("ListTitle", "empty list cells (list " + std::to_string(list) + " is named on its first row)");
        }
        it->quests.push_back(std::move(quest));
    }
    return table;
}

const std::vector<QuestListDefinition>& QuestTable::Lists(int stage) const {
    auto it = _stages.find(stage);
    return it == _stages.end() ? NoLists() : it->second;
}

// The set makes a sprite shared by many quests appear once. A list icon can be empty when its
// first row did not name the list; a quest icon cannot, as Read skips such rows.
std::vector<std::string> QuestTable::SpriteNames() const {
    std::set<std::string> names;
    for (const auto& [stage, lists] : _stages)
        for (const auto& list : lists) {
            if (!list.icon.empty()) names.insert(list.icon);
            for (const auto& quest : list.quests) names.insert(quest.icon);
        }
    return {names.begin(), names.end()};
}

std::string QuestTable::CurrencySprite(ECurrencyType type) {
    switch (type) {
        case ECurrencyType::Diamond:
            return "diamond";
        case ECurrencyType::RedGem:
            return "red_gem";
        default:
            return "gold";
    }
}

// The generic check runs first so that its lines can be compared with those from Read. The match
// is by exact text, so a reworded short-row message would be listed twice.
void QuestDataTable::CheckContent(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const {
    GameData::CheckContent(catalogs, problems);
    // Rows the generic check already names (short rows) are named once.
    std::vector<std::string> questProblems;
    const QuestTable table = QuestTable::Read(*this, questProblems);
    for (auto& line : questProblems)
        if (std::find(problems.begin(), problems.end(), line) == problems.end()) problems.push_back(std::move(line));
    const Engine::SpriteCatalog& sprites = Engine::SpriteCatalog::In(catalogs);
    for (const std::string& name : table.SpriteNames()) sprites.CheckName("Icon", name, problems);
}

// Stores the raw columns and rows; cells become quests only when Read is called on the asset.
std::unique_ptr<Engine::DataAsset> QuestDataTable::FromTable(const Engine::CsvTable& table) {
    auto data = std::make_unique<QuestDataTable>();
    data->ApplyData(table.columns, table.rows);
    return data;
}
