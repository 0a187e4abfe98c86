/*
 * Draws a text label centred on its object's drawn position and shrinks it when it is wider than
 * its allowed width. DrawWorld measures at full size in pixels, and FitWidth picks the smaller
 * size in world units. The sort key comes from the sorting group logic.
 */
#include "Engine/Render/WorldText.h"

#include <algorithm>

#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/SortingGroup.h"

namespace Engine {

SortKey WorldText::SortKey() const { return SortingGroup::KeyFor(*this, _sortingLayer, _sortingOrder); }

WorldText::Fitted WorldText::FitWidth(float width) const {
    if (_maxWidth <= 0.f || width <= _maxWidth) return {_fontSize, true};
    // Text widths grow with the size, so the size that fits follows from one measure.
    const float floor = std::min(_minFontSize, _fontSize);
    // With size .45, limit 2 and floor .25, a width of 3 gives .3 and fits; a width of 4.5 gives
    // .2, so .25 is returned with fits false. The floor never exceeds the font's own size, so
    // nothing is enlarged.
    const float fitting = _fontSize * _maxWidth / width;
    return {std::max(floor, fitting), fitting >= floor};
}

void WorldText::DrawWorld(const CameraView& view, IDrawContext& ctx) {
    if (_text.empty() || _color.a <= 0.f) return;
    // The absolute value keeps the size positive under a negative y scale.
    const float pixelsPerUnit = view.PixelsPerUnit() * std::fabs(Transform()->LossyScale().y);
    float px = _fontSize * pixelsPerUnit;
    if (px < 4.f) return;
    Vector2 size = ctx.MeasureText(_text, px);
    if (_maxWidth > 0.f && size.x > _maxWidth * pixelsPerUnit) {
        // The 4-pixel check above rules out a zero divisor here.
        px = FitWidth(size.x / pixelsPerUnit).fontSize * pixelsPerUnit;
        size = ctx.MeasureText(_text, px);
    }
    Vector2 p = view.WorldToScreen(DrawnPosition(Transform()));
    ctx.DrawText(_text, {p.x - size.x * .5f, p.y - px * .5f}, px, _color, _outlineWidth, _outlineColor);
}

void WorldText::Reflect(FieldVisitor& v) {
    Field(v, "text", _text);
    Field(v, "color", _color);
    Field(v, "fontSize", _fontSize, AtLeast(0));
    Field(v, "maxWidth", _maxWidth, AtLeast(0));
    Field(v, "minFontSize", _minFontSize, AtLeast(0));
    Field(v, "outlineWidth", _outlineWidth);
    Field(v, "outlineColor", _outlineColor);
    Field(v, "sortingLayer", _sortingLayer);
    Field(v, "sortingOrder", _sortingOrder);
}

}  // namespace Engine
