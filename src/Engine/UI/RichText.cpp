/*
 * Splits label markup into runs of coloured text and icons. ParseRichText walks from one '<' to
 * the next, keeps the open colours on a stack, and hands tag values to the colour and index
 * parsers. Either parser returns nullopt for a value it does not accept, and the tag is then put
 * out as ordinary text. Text goes through AppendText, which joins it to the run before it where it
 * can.
 */
#include "Engine/UI/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace Engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};
// The names label authors know from other engines' rich text.
constexpr std::array<NamedColor, 8> kNamedColors{{
    {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},
    {"green", Color::FromBytes(0, 255, 0)},
    {"orange", Color::FromBytes(255, 128, 0)},
    {"purple", Color::FromBytes(160, 32, 240)},
    {"red", Color::FromBytes(255, 0, 0)},
    {"white", Color::FromBytes(255, 255, 255)},
    {"yellow", Color::FromBytes(255, 255, 0)},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> ParseIndex(std::string_view v) {
    v = Unquote(v);
    // Nine digits at most, so the largest value, 999999999, still fits an int. A minus sign can
    // pass the parse, which is why out < 0 is checked too.
    if (v.empty() || v.size() > 9) return std::nullopt;
    int out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc{} || end != v.data() + v.size() || out < 0) return std::nullopt;
    return out;
}

void AppendText(std::vector<RichTextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    // Joins neighbours of one colour, so a tag left as visible text does not split its label. An
    // icon run in between keeps the texts apart.
    if (!runs.empty() && runs.back().kind == RichTextRunKind::Text && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({RichTextRunKind::Text, std::string(text), color, -1});
}

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        // Names must match exactly, so "Red" is not a colour.
        for (const auto& named : kNamedColors)
            if (named.name == value) return named.color;
        return std::nullopt;
    }
    std::string_view hex = value.substr(1);
    // Allowing just 6 or 8 digits also keeps hex[i + 1] in range below.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255 and is overwritten only by the 8-digit form: "#FF8000" gives 255, 128,
    // 0, 255, and "#FF800080" ends in alpha 128.
    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<RichTextRun> ParseRichText(std::string_view markup, Color baseColor) {
    std::vector<RichTextRun> runs;
    // The base colour stays at the bottom and is never popped, so back() is valid throughout.
    std::vector<Color> colorStack{baseColor};
    size_t pos = 0;
    while (pos < markup.size()) {
        size_t open = markup.find('<', pos);
        if (open == std::string_view::npos) {
            AppendText(runs, markup.substr(pos), colorStack.back());
            break;
        }
        AppendText(runs, markup.substr(pos, open - pos), colorStack.back());
        size_t close = markup.find('>', open + 1);
        // A second '<' before the '>' means the first one opened no tag.
        size_t nextOpen = markup.find('<', open + 1);
        // In "a<b<color=red>c" the first '<' is at 1, the next at 3 and the '>' at 13, so "<b"
        // becomes text and parsing resumes at 3 with the real tag. With no '>' left, the rest of
        // the markup is text and the loop ends.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            size_t textEnd = close == std::string_view::npos ? markup.size() : nextOpen;
            AppendText(runs, markup.substr(open, textEnd - open), colorStack.back());
            pos = textEnd;
            continue;
        }
        std::string_view tag = markup.substr(open + 1, close - open - 1);
        bool handled = false;
        if (tag == "/color") {
            // A </color> with nothing open stays unhandled, so it is shown.
            if (colorStack.size() > 1) {
                colorStack.pop_back();
                handled = true;
            }
        } else if (tag.starts_with("color=")) {
            if (auto c = ParseRichTextColor(tag.substr(6))) {
                colorStack.push_back(*c);
                handled = true;
            }
        } else if (tag.starts_with("sprite=")) {
            if (auto index = ParseIndex(tag.substr(7))) {
                // The icon run records the current colour but does not change the stack.
                runs.push_back({RichTextRunKind::Icon, {}, colorStack.back(), *index});
                handled = true;
            }
        }
        // Puts the whole tag back, brackets included, in the colour in effect around it.
        if (!handled) AppendText(runs, markup.substr(open, close - open + 1), colorStack.back());
        pos = close + 1;
    }
    return runs;
}

std::string PlainText(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const auto& r : runs)
        if (r.kind == RichTextRunKind::Text) out += r.text;
    return out;
}

}  // namespace Engine
