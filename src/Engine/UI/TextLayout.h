#pragma once
// Lays rich-text runs out in lines: greedy word wrap at `maxWidth` (0 or less: no wrapping),
// explicit '\n' breaks, inline icons as squares of the font size. Positions are relative to
// the top-left of the text block, in the same units as `fontSize`. Pure, so Text's drawing
// and its tests share it.
#include <functional>
#include <string_view>
#include <vector>

#include "Engine/UI/RichText.h"

namespace Engine {

struct TextLayoutItem {
    RichTextRunKind kind = RichTextRunKind::Text;
    std::string text;
    Color color;
    int spriteIndex = -1;
    Vector2 position;  // top-left, relative to the block
    Vector2 size;
    int line = 0;
};

struct TextLayout {
    std::vector<TextLayoutItem> items;
    std::vector<float> lineWidths;
    float lineHeight = 0.f;
    Vector2 size;  // widest line x total height
};

using MeasureTextFn = std::function<float(std::string_view utf8, float fontSize)>;

TextLayout LayoutRichText(const std::vector<RichTextRun>& runs, float fontSize, float maxWidth, float lineSpacing,
                          const MeasureTextFn& measure);

// How a text meets its box: a text that may wrap wraps at the box's width first; whatever is
// still too wide or too tall is drawn smaller, down to `minFontSize` (never above the text's
// own size). `fits` is false when even that floor leaves it outside the box.
struct TextFitRequest {
    float fontSize = 0.f;
    float minFontSize = 0.f;
    Vector2 box;             // width and height, same units as the sizes
    bool wrap = true;
    float lineSpacing = 1.f;
    float outline = 0.f;     // drawn beyond the glyphs on every side
};

struct TextFit {
    float fontSize = 0.f;  // the size to draw at
    bool fits = true;
    Vector2 size;  // the laid-out block at that size, outline included
};

TextFit FitRichText(const std::vector<RichTextRun>& runs, const TextFitRequest& request, const MeasureTextFn& measure);

}  // namespace Engine
