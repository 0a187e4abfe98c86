/*
 * Breaks coloured runs into positioned lines and searches for the font size at which they fit a
 * box. Runs become tokens, LayoutRichText places the tokens from left to right, and FitRichText
 * repeats that layout at different sizes, judging each by its Extent. Nothing is kept between
 * calls, and text widths come from the caller's measure function. One fit can cost up to fourteen
 * full layouts: the wanted size, the floor and twelve halvings.
 */
#include "Engine/UI/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

struct Token {
    enum Kind { Word, Space, Break, Icon } kind;
    std::string text;
    Color color;
    int spriteIndex = -1;
};

// Cuts text into stretches that are all blank or all non-blank: "go  now" gives a word, one
// two-blank space and a word. The end of a run ends a token too, so a line may break where the
// colour changes inside a word. Cuts fall only beside ASCII characters or at run ends, so UTF-8
// sequences within a run stay whole.
std::vector<Token> Tokenize(const std::vector<RichTextRun>& runs) {
    std::vector<Token> tokens;
    for (const auto& run : runs) {
        if (run.kind == RichTextRunKind::Icon) {
            tokens.push_back({Token::Icon, {}, run.color, run.spriteIndex});
            continue;
        }
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({Token::Break, {}, run.color});
                ++i;
                continue;
            }
            bool space = s[i] == ' ' || s[i] == '\t';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space)) ++j;
            tokens.push_back({space ? Token::Space : Token::Word, s.substr(i, j - i), run.color});
            i = j;
        }
    }
    return tokens;
}

}  // namespace

TextLayout LayoutRichText(const std::vector<RichTextRun>& runs, float fontSize, float maxWidth, float lineSpacing,
                          const MeasureTextFn& measure) {
    TextLayout out;
    out.lineHeight = fontSize * lineSpacing;
    std::vector<Token> tokens = Tokenize(runs);
    float x = 0.f;
    int line = 0;
    out.lineWidths.push_back(0.f);
    bool lineHasContent = false;

    auto newLine = [&] {
        ++line;
        x = 0.f;
        lineHasContent = false;
        out.lineWidths.push_back(0.f);
    };
    auto place = [&](const Token& t, float width) {
        float y = static_cast<float>(line) * out.lineHeight;
        // Tokens of one colour on one line grow into a single item, which keeps the position of
        // its first token and sums their widths.
        bool mergeable = t.kind != Token::Icon && !out.items.empty() && out.items.back().line == line &&
                         out.items.back().kind == RichTextRunKind::Text && out.items.back().color == t.color;
        if (mergeable) {
            out.items.back().text += t.text;
            out.items.back().size.x += width;
        } else if (t.kind == Token::Icon) {
            out.items.push_back({RichTextRunKind::Icon, {}, t.color, t.spriteIndex, {x, y}, {width, fontSize}, line});
        } else {
            out.items.push_back({RichTextRunKind::Text, t.text, t.color, -1, {x, y}, {width, fontSize}, line});
        }
        x += width;
        lineHasContent = true;
        out.lineWidths.back() = x;
    };

    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Break) {
            newLine();
            continue;
        }
        float width = t.kind == Token::Icon ? fontSize : measure(t.text, fontSize);
        // With maxWidth 100 and x at 60, a word 50 wide moves to the next line. lineHasContent
        // lets a word wider than the whole line stay where it is, unbroken, instead of leaving an
        // empty line before it. A maxWidth of 0 turns wrapping off.
        bool overflows = maxWidth > 0.f && lineHasContent && x + width > maxWidth;
        if (overflows) {
            newLine();
            if (t.kind == Token::Space) continue;  // the break eats the space
        }
        place(t, width);
    }
    // Spaces a line ends with do not count towards its width, so alignment looks right.
    for (size_t i = 0; i < out.items.size(); ++i) {
        auto& item = out.items[i];
        bool lastOnLine = i + 1 == out.items.size() || out.items[i + 1].line != item.line;
        if (!lastOnLine || item.kind != RichTextRunKind::Text) continue;
        size_t end = item.text.find_last_not_of(" \t");
        // For an item of blanks only, end is npos and end + 1 wraps to 0, which never equals the
        // size of a non-empty text, so the width below becomes 0.
        if (end + 1 == item.text.size()) continue;
        float w = end == std::string::npos ? 0.f : measure(std::string_view(item.text).substr(0, end + 1), fontSize);
        out.lineWidths[static_cast<size_t>(item.line)] = item.position.x + w;
    }
    float widest = 0.f;
    for (float w : out.lineWidths) widest = std::max(widest, w);
    out.size = {widest, static_cast<float>(out.lineWidths.size()) * out.lineHeight};
    return out;
}

namespace {
// The block's extent at one size: the glyphs of the first line to those of the last (line
// spacing only between lines), with the outline round it.
Vector2 Extent(const TextLayout& layout, float fontSize, float outline) {
    // Three lines at size 20 with spacing 1.5 and outline 2 are 2 * 30 + 20 + 4 = 84 high, where
    // the layout's own height is 90.
    const float lines = static_cast<float>(layout.lineWidths.size());
    return {layout.size.x + 2.f * outline, (lines - 1.f) * layout.lineHeight + fontSize + 2.f * outline};
}
}  // namespace

TextFit FitRichText(const std::vector<RichTextRun>& runs, const TextFitRequest& r, const MeasureTextFn& measure) {
    if (runs.empty() || r.fontSize <= 0.f) return {r.fontSize, true, {}};
    // Sizes summed from measured glyphs carry rounding.
    constexpr float slack = .01f;
    // Must match the wrap width in Text::Draw, or the drawn lines would break at other words than
    // the measured ones.
    const float wrapWidth = r.wrap ? std::max(0.f, r.box.x - 2.f * r.outline) : 0.f;
    auto tryAt = [&](float size, Vector2& extent) {
        extent = Extent(LayoutRichText(runs, size, wrapWidth, r.lineSpacing, measure),
                        size, r.outline);
        return extent.x <= r.box.x + slack && extent.y <= r.box.y + slack;
    };
    Vector2 extent;
    if (tryAt(r.fontSize, extent)) return {r.fontSize, true, extent};
    // A label of size 14 with a minimum of 18 gets a floor of 14, so fitting never enlarges text.
    const float floor = std::min(std::max(r.minFontSize, 0.f), r.fontSize);
    Vector2 atFloor;
    // A floor of 0 means no shrinking: the text keeps its own size and is reported as not fitting.
    if (floor <= 0.f || !tryAt(floor, atFloor)) return {floor > 0.f ? floor : r.fontSize, false, atFloor};
    // Fits at the floor, not at its own size: the largest size between that fits. A dozen
    // halvings take it within a thousandth of the span, and run only when the text changes.
    float lo = floor, hi = r.fontSize;
    Vector2 best = atFloor;
    // lo has always been tried and fits, hi has been tried and does not, and best is the extent at
    // lo. Between 18 and 32 the first try is 25; if that fits, the next is 28.5. Twelve halvings
    // leave a gap of 14 / 4096, about 0.003.
    for (int i = 0; i < 12; ++i) {
        const float mid = (lo + hi) * .5f;
        if (tryAt(mid, extent)) {
            lo = mid;
            best = extent;
        } else {
            hi = mid;
        }
    }
    return {lo, true, best};
}

}  // namespace Engine
