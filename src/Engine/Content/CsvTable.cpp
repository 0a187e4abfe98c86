/*
 * Turns CSV text into a table in two passes. SplitRecords walks the bytes once, undoes the quoting
 * and yields records of cells with their starting line; ParseCsv takes the first record as the
 * header and keeps the later ones whose cell count matches it. Both append problems to the same
 * list and go on where they can, so that list, not the table, tells whether something was dropped.
 */
#include "Engine/Content/CsvTable.h"

namespace Engine {

namespace {

struct Record {
    std::vector<std::string> cells;
    int line = 1;  // where the record starts, for messages
};

// Splits the text into records; returns false (with an error) on an unterminated quote.
bool SplitRecords(std::string_view text, std::vector<Record>& out, std::vector<std::string>& errors) {
    size_t i = 0;
    int line = 1;
    const size_t n = text.size();
    while (i < n) {
        Record rec;
        rec.line = line;
        std::string cell;
        bool endOfRecord = false;
        while (!endOfRecord) {
            cell.clear();
            if (i < n && text[i] == '"') {
                const int quoteLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = text[i++];
                    if (c == '"') {
                        // A doubled quote stands for one quote character, so "a""b" is read as
                        // a"b; a single one ends the cell.
                        if (i < n && text[i] == '"') {
                            cell += '"';
                            ++i;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    if (c == '\n') ++line;
                    cell += c;
                }
                if (!closed) {
                    errors.push_back("line " + std::to_string(quoteLine) + ": quoted cell is never closed");
                    return false;
                }
                // The quoted part stays as the cell and the stray text is skipped up to the next
                // separator: "ab"cd,e gives one error and the cells ab and e.
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    errors.push_back("line " + std::to_string(line) + ": text after a closing quote");
                    while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') ++i;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') cell += text[i++];
            }
            rec.cells.push_back(cell);
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == ',') {
                // Going round again gives a trailing comma its empty last cell, even at the end of
                // the text.
                ++i;
            } else {
                // CR, LF and CRLF each end the record and count as one line.
                if (text[i] == '\r') ++i;
                if (i < n && text[i] == '\n') ++i;
                ++line;
                endOfRecord = true;
            }
        }
        // A blank line (one empty unquoted cell) is not a row.
        if (!(rec.cells.size() == 1 && rec.cells[0].empty())) out.push_back(std::move(rec));
    }
    return true;
}

}  // namespace

CsvTable ParseCsv(std::string_view text, std::vector<std::string>& errors) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<Record> records;
    // The result is not needed here: an unclosed quote has already added its error, and the
    // records finished before it still become rows.
    SplitRecords(text, records, errors);
    CsvTable table;
    if (records.empty()) {
        errors.push_back("line 1: expected a header row with the column names");
        return table;
    }
    table.columns = std::move(records[0].cells);
    for (size_t r = 1; r < records.size(); ++r) {
        auto& rec = records[r];
        if (rec.cells.size() != table.columns.size()) {
            errors.push_back("line " + std::to_string(rec.line) + ": expected " + std::to_string(table.columns.size()) +
                             " cells, got " + std::to_string(rec.cells.size()));
            continue;
        }
        table.rows.push_back(std::move(rec.cells));
    }
    return table;
}

}  // namespace Engine
