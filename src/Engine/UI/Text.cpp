/*
 * Turns a label's string and settings into draw calls, and works out the screen area they cover.
 * Runs splits the string, the fit picks a font size for the box, and the layout places the pieces.
 * Fitting and layout work in canvas units; the node's scale is multiplied in only for the
 * context's draw calls and the returned rect. Draw reuses the last fit through _fitInputs and
 * _fit, while DrawnRect, being const, computes it afresh. Both must align by the same arithmetic,
 * or the reported rect drifts from the drawn one.
 */
#include "Engine/UI/Text.h"

#include <algorithm>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/World.h"
#include "Engine/Render/DrawContext.h"
#include "Engine/UI/IconSheet.h"

namespace Engine {

namespace {
// Column (0 left, 1 centre, 2 right) and row (0 top, 1 middle, 2 bottom) of an alignment.
std::pair<int, int> Cell(ETextAlignment a) {
    // Relies on ETextAlignment listing three columns per row, top row first: LowerCenter is 7, so
    // column 7 % 3 = 1 and row 7 / 3 = 2.
    int i = static_cast<int>(a);
    return {i % 3, i / 3};
}

// Once per index and world: labels redraw every frame.
struct ReportedIcons {
    std::set<int> indices;
};
void ReportMissingIcon(int index) {
    if (World::Current().State<ReportedIcons>().indices.insert(index).second)
        Log::Warning("Text: <sprite=" + std::to_string(index) + "> has no icon in the icon sheet");
}
}  // namespace

std::vector<RichTextRun> Text::Runs() const {
    // The label's colour is only the base here; Draw multiplies the control's tint in later.
    if (_richText) return ParseRichText(_text, _color);
    if (_text.empty()) return {};
    return {RichTextRun{RichTextRunKind::Text, _text, _color, -1}};
}

TextFit Text::Fit(IDrawContext& ctx, Vector2 box) const {
    TextFitRequest request{_fontSize, _minFontSize, box, _wrap, _lineSpacing, _outlineThickness};
    return FitRichText(Runs(), request, [&ctx](std::string_view s, float size) { return ctx.MeasureText(s, size).x; });
}

// Compares the settings by value, so a change made through Reflect, which bypasses the setters, is
// noticed too. The context is an input as well, since the widths come from its MeasureText.
TextFit Text::CachedFit(IDrawContext& ctx, Vector2 box) {
    // Compared in place: copying the text to compare would allocate for every label every frame.
    const bool same = _fitInputs && _fitInputs->text == _text && _fitInputs->box == box &&
                      _fitInputs->fontSize == _fontSize && _fitInputs->minFontSize == _minFontSize &&
                      _fitInputs->lineSpacing == _lineSpacing && _fitInputs->outline == _outlineThickness &&
                      _fitInputs->wrap == _wrap && _fitInputs->richText == _richText && _fitInputs->measuredBy == &ctx;
    if (!same) {
        _fit = Fit(ctx, box);
        _fitInputs = FitInputs{_text, box, _fontSize, _minFontSize, _lineSpacing, _outlineThickness, _wrap, _richText, &ctx};
    }
    return _fit;
}

ScreenRect Text::DrawnRect(IDrawContext& ctx, const UINode& node) const {
    const ScreenRect r = node.ScreenRect();
    const float scale = node.space.UniformScale();
    if (_text.empty() || _fontSize <= 0.f || scale <= 0.f) return {r.x, r.y, 0.f, 0.f};
    const float boxWidth = r.w / scale, boxHeight = r.h / scale;
    const TextFit fit = Fit(ctx, {boxWidth, boxHeight});
    auto [column, row] = Cell(_alignment);
    // The block as drawn: glyphs of its first line to those of its last, aligned in the box.
    const float width = fit.size.x - 2.f * _outlineThickness, height = fit.size.y - 2.f * _outlineThickness;
    const float left = column == 0 ? 0.f : column == 1 ? (boxWidth - width) * .5f : boxWidth - width;
    // Half of what line spacing adds to a line. At size 32 and spacing 1.2 a line is 38.4 high, so
    // the gap is 3.2; two lines give height 70.4 and blockHeight 76.8, the height Draw aligns by.
    const float lineGap = (fit.fontSize * _lineSpacing - fit.fontSize) * .5f;
    const float blockHeight = height + 2.f * lineGap;  // as laid out, line spacing round it
    const float top = (row == 0 ? 0.f : row == 1 ? (boxHeight - blockHeight) * .5f : boxHeight - blockHeight) + lineGap;
    return {r.x + left * scale, r.y + top * scale, width * scale, height * scale};
}

void Text::Draw(IDrawContext& ctx, const UINode& node) {
    if (_text.empty() || _fontSize <= 0.f) return;
    ScreenRect r = node.ScreenRect();
    float scale = node.space.UniformScale();
    // The box is divided by the scale next, so a panel scaled to zero must stop here.
    if (scale <= 0.f) return;
    float boxWidth = r.w / scale, boxHeight = r.h / scale;
    const float fontSize = CachedFit(ctx, {boxWidth, boxHeight}).fontSize;
    const float wrapWidth = _wrap ? std::max(0.f, boxWidth - 2.f * _outlineThickness) : 0.f;
    TextLayout layout = LayoutRichText(Runs(), fontSize, wrapWidth, _lineSpacing,
                                       [&ctx](std::string_view s, float size) { return ctx.MeasureText(s, size).x; });
    auto [column, row] = Cell(_alignment);
    // Can be negative for text that fits, because the fit counts glyph height and this counts full
    // line heights. With middle alignment and spacing 1.2, one line of size 32 in a box 34 high
    // gives -2.2; glyphInset adds 3.2, so the glyphs start 1 below the top edge, centred.
    float top = row == 0 ? 0.f : row == 1 ? (boxHeight - layout.size.y) * .5f : boxHeight - layout.size.y;
    // Lines are laid out one line-height apart; centre the glyphs in that height.
    float glyphInset = (layout.lineHeight - fontSize) * .5f;
    Engine::Color tint = StateTint();
    for (const auto& item : layout.items) {
        float lineWidth = layout.lineWidths[static_cast<size_t>(item.line)];
        float left = column == 0 ? 0.f : column == 1 ? (boxWidth - lineWidth) * .5f : boxWidth - lineWidth;
        Vector2 at{r.x + (left + item.position.x) * scale, r.y + (top + item.position.y + glyphInset) * scale};
        // A colour tag replaces the label's colour for its span; the control state still tints.
        Engine::Color c = item.color * tint;
        if (item.kind == RichTextRunKind::Icon) {
            const std::string* sprite = IconSheet::Current().SpriteFor(item.spriteIndex);
            if (!sprite) {
                // The layout has already reserved a square for the icon, so a missing one leaves a
                // gap and the text after it stays put.
                ReportMissingIcon(item.spriteIndex);
                continue;
            }
            // The sprite is given white, so colour tags and the tint's own colour do not reach it;
            // only the two alphas do, and it fades with the label.
            ctx.DrawSprite(*sprite, {at.x, at.y, item.size.x * scale, item.size.y * scale},
                           Engine::Color{1.f, 1.f, 1.f, _color.a * tint.a});
            continue;
        }
        ctx.DrawText(item.text, at, fontSize * scale, c, _outlineThickness * scale, _outlineColor);
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "text", _text);
    Field(v, "fontSize", _fontSize, AtLeast(0));
    Field(v, "minFontSize", _minFontSize, AtLeast(0));
    Field(v, "alignment", _alignment);
    Field(v, "wrap", _wrap);
    Field(v, "richText", _richText);
    Field(v, "lineSpacing", _lineSpacing);
    Field(v, "outlineColor", _outlineColor);
    Field(v, "outlineThickness", _outlineThickness);
}

}  // namespace Engine
