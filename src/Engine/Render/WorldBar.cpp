/*
 * Draws a bar as stacked rounded rectangles: track, fill, shine, then outline. Everything is
 * computed in screen pixels from the scaled world size, so the proportions follow the zoom while a
 * few minimum widths keep thin parts visible. Rotation and the sign of the scale are not used.
 */
#include "Engine/Render/WorldBar.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/SortingGroup.h"

namespace Engine {

SortKey WorldBar::SortKey() const { return SortingGroup::KeyFor(*this, _sortingLayer, _sortingOrder); }

void WorldBar::DrawWorld(const CameraView& view, IDrawContext& ctx) {
    Vector3 s = Transform()->LossyScale();
    float w = _size.x * std::fabs(s.x) * view.PixelsPerUnit(), h = _size.y * std::fabs(s.y) * view.PixelsPerUnit();
    if (w < 2.f || h < 2.f) return;
    Vector2 c = view.WorldToScreen(DrawnPosition(Transform()));
    ScreenRect track{c.x - w * .5f, c.y - h * .5f, w, h};
    float radius = h * .5f;
    ctx.FillRoundedRect(track, radius, _backColor);
    // At 140 by 22 pixels the inset is 3.3, leaving 133.4 by 15.4 for a full bar; a fill of .5
    // makes it 66.7 wide.
    const float inset = std::max(2.f, h * .15f);
    ScreenRect inner{track.x + inset, track.y + inset, (w - inset * 2.f) * _fill, h - inset * 2.f};
    // An empty or nearly empty bar shows just its track and outline.
    if (inner.w > 1.f) {
        ctx.FillRoundedRect(inner, inner.h * .5f, _fillColor);
        // A light stripe along the top gives the fill some depth.
        ScreenRect shine{inner.x + inner.h * .3f, inner.y + inner.h * .15f, std::max(0.f, inner.w - inner.h * .6f),
                         inner.h * .28f};
        ctx.FillRoundedRect(shine, shine.h * .5f, Color{1.f, 1.f, 1.f, .35f});
    }
    // Drawn last so the outline lies over the edges of the track.
    ctx.StrokeRoundedRect(track, radius, std::max(1.5f, h * .1f), _outlineColor);
}

void WorldBar::Reflect(FieldVisitor& v) {
    Field(v, "fill", _fill);
    Field(v, "size", _size);
    Field(v, "fillColor", _fillColor);
    Field(v, "backColor", _backColor);
    Field(v, "outlineColor", _outlineColor);
    Field(v, "sortingLayer", _sortingLayer);
    Field(v, "sortingOrder", _sortingOrder);
}

}  // namespace Engine
