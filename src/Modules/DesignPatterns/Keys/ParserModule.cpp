/*
 * Cuts keys at underscores and reads numbers and flags from text, giving nullopt for text that
 * does not parse. The number readers share one path: trim white space, drop a leading plus, then
 * let from_chars take the rest. Split and Part return views into the caller's text, which must
 * outlive them.
 */
#include "Modules/DesignPatterns/Keys/ParserModule.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace {

// The casts matter: isspace is undefined for a negative char, which non-ASCII bytes can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A leading '+' is allowed as in the usual number format; from_chars only takes '-'.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <class N>
std::optional<N> FromChars(std::string_view text) {
    N value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over is a failure too, so "12a" is not read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string_view> ParserModule::Split(std::string_view input) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = input.find('_', start);
        if (at == std::string_view::npos) {
            // The rest after the last underscore is always added, so empty input gives one empty
            // part.
            parts.push_back(input.substr(start));
            return parts;
        }
        parts.push_back(input.substr(start, at - start));
        start = at + 1;
    }
}

// For "KitchenA_A" and index 1, the underscore at 8 moves `start` to 9 and the part is "A". Index
// 0 always has a value, which ParseStringToEnum relies on when it dereferences the result
// untested.
std::optional<std::string_view> ParserModule::Part(std::string_view input, size_t index) {
    size_t start = 0;
    for (; index > 0; --index) {
        const size_t at = input.find('_', start);
        if (at == std::string_view::npos) return std::nullopt;
        start = at + 1;
    }
    const size_t end = input.find('_', start);
    return input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<long long> ParserModule::ParseDecimal(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    auto v = FromChars<long long>(text);
    // Parsed wide but held to the int range, as ParsePart casts the number to an enumeration.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return v;
}

std::optional<int> ParserModule::ParseInt(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    return FromChars<int>(text);
}

std::optional<float> ParserModule::ParseFloat(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    return FromChars<float>(text);  // out-of-range text is refused, not read as infinity
}

std::optional<bool> ParserModule::ParseBool(std::string_view text) {
    text = Trim(text);
    // Only `a` is lowered, so `b` must be given in lower case.
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    return std::nullopt;
}
