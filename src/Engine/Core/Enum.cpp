/*
 * Reads the text of an enum's member list and numbers the names as C++ does: from 0, or on from
 * the last explicit value.
 */
#include "Engine/Core/Enum.h"

#include <cctype>
#include <cstdlib>

namespace Engine::detail {

namespace {
// The cast matters because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

std::vector<std::pair<std::string, long long>> ParseEnumList(std::string_view list) {
    std::vector<std::pair<std::string, long long>> out;
    long long next = 0;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // A blank item is skipped without using up a number.
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string name(Trim(item.substr(0, eq)));
        // Base 0 also accepts hex and octal literals: "A, B = 0x10, C" gives 0, 16, 17.
        if (eq != std::string_view::npos)
            next = std::strtoll(std::string(Trim(item.substr(eq + 1))).c_str(), nullptr, 0);
        out.emplace_back(std::move(name), next);
        ++next;
    }
    return out;
}

}  // namespace Engine::detail
