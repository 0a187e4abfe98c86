#pragma once
// Loaders written for standalone use prefix each error with a file name; inside the content
// set the set adds the file itself. Call such a loader with an empty file name and pass its
// lines through this to drop the empty prefix.
#include <string>
#include <vector>

namespace Engine {

inline void AppendWithoutEmptyFilePrefix(const std::vector<std::string>& from, std::vector<std::string>& to) {
    for (const auto& line : from) to.push_back(line.rfind(": ", 0) == 0 ? line.substr(2) : line);
}

}  // namespace Engine
