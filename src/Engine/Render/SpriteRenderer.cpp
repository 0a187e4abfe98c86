/*
 * Turns a sprite name, a transform and a few style fields into a screen rectangle and a draw call.
 * WorldSize settles the size in world units; WorldRect and DrawWorld both scale it and lay it
 * around the pivot. The definition is looked up by name in the current catalog on each call, so no
 * pointer into the catalog is kept between frames.
 */
#include "Engine/Render/SpriteRenderer.h"

#include <cmath>

#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteCatalog.h"

namespace Engine {

// An explicit size counts only when both sides are positive. An emoji is taken as 136 by 128
// pixels, so at 128 pixels per unit it measures 1.0625 by 1; an unknown name gives a half-unit
// square.
Vector2 SpriteRenderer::WorldSize() const {
    if (_size.x > 0.f && _size.y > 0.f) return _size;
    const SpriteDef* d = SpriteCatalog::Current().Find(_sprite);
    if (!d) return {.5f, .5f};
    Vector2 px = d->IsEmoji() ? Vector2{136.f, 128.f} : d->size;
    return px / d->pixelsPerUnit;
}

Rect SpriteRenderer::WorldRect() const {
    const Engine::Transform* t = Transform();
    const Vector3 pos = t->Position(), scale = t->LossyScale();
    const Vector2 ws = WorldSize();
    const float w = ws.x * std::fabs(scale.x), h = ws.y * std::fabs(scale.y);
    const SpriteDef* d = SpriteCatalog::Current().Find(_sprite);
    Vector2 pivot = d ? d->pivot : Vector2{.5f, .5f};
    // Negative scale and the flip flag cancel each other out. Mirroring moves the pivot too: 2
    // units wide at x = 10 with pivot .25, the left edge goes from 9.5 to 8.5 when flipped.
    if ((scale.x < 0.f) != _flipX) pivot.x = 1.f - pivot.x;
    if ((scale.y < 0.f) != _flipY) pivot.y = 1.f - pivot.y;
    return {pos.x - w * pivot.x, pos.y - h * pivot.y, w, h};
}

SortKey SpriteRenderer::SortKey() const { return SortingGroup::KeyFor(*this, _sortingLayer, _sortingOrder); }

void SpriteRenderer::DrawWorld(const CameraView& view, IDrawContext& ctx) {
    Engine::Color tint = _color;
    // Fade is applied to a local copy, so the stored colour that animators read and write stays as
    // it was.
    tint.a *= _fade;
    if (_sprite.empty() || tint.a <= 0.f) return;
    const Engine::Transform* t = Transform();
    Vector3 pos = DrawnPosition(t);  // bodies glide between their fixed steps
    Vector3 scale = t->LossyScale();
    Vector2 ws = WorldSize();
    float w = ws.x * std::fabs(scale.x) * view.PixelsPerUnit(), h = ws.y * std::fabs(scale.y) * view.PixelsPerUnit();
    if (w < .5f || h < .5f) return;
    const SpriteDef* d = SpriteCatalog::Current().Find(_sprite);
    Vector2 pivot = d ? d->pivot : Vector2{.5f, .5f};
    bool fx = (scale.x < 0.f) != _flipX, fy = (scale.y < 0.f) != _flipY;
    if (fx) pivot.x = 1.f - pivot.x;
    if (fy) pivot.y = 1.f - pivot.y;
    Vector2 p = view.WorldToScreen(pos);
    // Screen y grows downwards while the pivot counts from the bottom, hence 1 - pivot.y: a pivot
    // of 0 puts the whole sprite above the point.
    ScreenRect dest{p.x - w * pivot.x, p.y - h * (1.f - pivot.y), w, h};
    // Off-screen sprites cost nothing.
    Vector2 logical = view.logical;
    // dest ignores rotation, so sprites up to their longer side outside the view are still drawn.
    float margin = std::max(w, h);
    if (dest.x > logical.x + margin || dest.y > logical.y + margin || dest.x + w < -margin || dest.y + h < -margin)
        return;
    const float rotation = t->Rotation().zDegrees;
    // A shape given its own size (a path, a pad, a fence run) keeps the corners and outline
    // width it was designed with.
    if (_size.x > 0.f && rotation == 0.f && d &&
        ctx.DrawSpriteSliced(_sprite, dest, tint, view.PixelsPerUnit() / d->pixelsPerUnit))
        return;
    // Also reached when DrawSpriteSliced returns false.
    ctx.DrawSprite(_sprite, dest, tint, rotation, fx, fy);
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Field(v, "sprite", _sprite);
    Field(v, "color", _color);
    Field(v, "sortingLayer", _sortingLayer);
    Field(v, "sortingOrder", _sortingOrder);
    Field(v, "flipX", _flipX);
    Field(v, "flipY", _flipY);
    Field(v, "size", _size);
}

void SpriteRenderer::CheckContentNames(const Catalogs& catalogs, std::vector<std::string>& problems) const {
    SpriteCatalog::In(catalogs).CheckName("sprite", _sprite, problems);
}

}  // namespace Engine
