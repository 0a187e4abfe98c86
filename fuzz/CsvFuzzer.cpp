// The CSV reader: any text gives a table whose rows all have one cell per column, every
// problem is a "line N: ..." line, and a table written back out (every cell quoted) reads in
// again as the same table without a problem.
#include <string>
#include <vector>

#include "Engine/Content/CsvTable.h"
#include "FuzzSupport.h"

namespace {

std::string Quoted(const std::string& cell) {
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string Written(const Engine::CsvTable& table) {
    auto row = [](const std::vector<std::string>& cells) {
        std::string out;
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + Quoted(cells[i]);
        return out + "\n";
    };
    std::string out = row(table.columns);
    for (const auto& r : table.rows) out += row(r);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    const Engine::CsvTable table = Engine::ParseCsv(Fuzz::Bytes(data, size), errors);
    for (const auto& e : errors)
        if (e.rfind("line ", 0) != 0) Fuzz::Fail("a problem that names no line: " + e);
    for (const auto& row : table.rows)
        if (row.size() != table.columns.size()) Fuzz::Fail("a row with another number of cells than columns");
    if (table.columns.empty()) return 0;

    std::vector<std::string> again;
    const Engine::CsvTable reread = Engine::ParseCsv(Written(table), again);
    if (!again.empty()) Fuzz::Fail("a table written back out reads with a problem: " + again.front());
    if (reread.columns != table.columns || reread.rows != table.rows)
        Fuzz::Fail("a table written back out reads as another table");
    return 0;
}
