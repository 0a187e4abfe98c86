/*
 * Draws a text centred on its object, sized in world units so that it grows with zoom and vertical
 * scale. Empty, fully transparent or tiny texts are skipped before anything is measured.
 */
#include "Engine/Render/WorldText.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/SortingGroup.h"

namespace Engine {

SortKey WorldText::SortKey() const { return SortingGroup::KeyFor(*this, _sortingLayer, _sortingOrder); }

void WorldText::DrawWorld(const CameraView& view, IDrawContext& ctx) {
    if (_text.empty() || _color.a <= 0.f) return;
    // A font size of .45 at 100 pixels per unit gives 45 pixels; the outline width is passed on
    // unscaled.
    float px = _fontSize * view.PixelsPerUnit() * std::fabs(Transform()->LossyScale().y);
    if (px < 4.f) return;
    Vector2 p = view.WorldToScreen(DrawnPosition(Transform()));
    Vector2 size = ctx.MeasureText(_text, px);
    // Centred by measured width, but vertically by half the font size, not the measured height.
    ctx.DrawText(_text, {p.x - size.x * .5f, p.y - px * .5f}, px, _color, _outlineWidth, _outlineColor);
}

void WorldText::Reflect(FieldVisitor& v) {
    Field(v, "text", _text);
    Field(v, "color", _color);
    Field(v, "fontSize", _fontSize);
    Field(v, "outlineWidth", _outlineWidth);
    Field(v, "outlineColor", _outlineColor);
    Field(v, "sortingLayer", _sortingLayer);
    Field(v, "sortingOrder", _sortingOrder);
}

}  // namespace Engine
