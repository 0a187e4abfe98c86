#pragma once
// A text table from content/tables/<name>.csv: the header row names the columns, every other
// row holds one text cell per column. This is what GameData::ApplyData takes.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct CsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// Parses RFC 4180 text: comma separated, fields in double quotes may hold commas, line breaks
// and doubled quotes; LF or CRLF line ends; a leading UTF-8 byte order mark is skipped.
// Problems are appended to `errors` as "line N: ..." and the table is still filled with the
// rows that were whole, so one bad row does not hide the others.
CsvTable ParseCsv(std::string_view text, std::vector<std::string>& errors);

}  // namespace Engine
