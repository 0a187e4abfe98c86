/*
 * Draws a sprite, or a rounded panel when no sprite is named, into the rect its node gives. Draw
 * first settles a waiting native-size request, then leaves early if nothing would show, and then
 * takes either the panel path or the sprite path. Both paths apply the fill amount, the panel by
 * shrinking its rect and the sprite by passing fill settings to the draw context.
 */
#include "Engine/UI/Image.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Render/DrawContext.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// NaN is caught before the clamp and becomes 0, so a bar computed from 0/0 is empty.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.f : Mathf::Clamp01(amount); }

void Image::Draw(IDrawContext& ctx, const UINode& node) {
    // The request waits until a sprite is named. It is handled before the empty-rect return below,
    // so an image whose rect is still zero can get its size.
    if (_nativeSizePending && !_sprite.empty()) {
        _nativeSizePending = false;
        if (auto* rt = GetComponent<RectTransform>()) {
            rt->SetSizeDelta(ctx.SpriteSize(_sprite));
        }
    }
    ScreenRect r = node.ScreenRect();
    if (r.w <= 0.f || r.h <= 0.f) return;
    Engine::Color tint = DrawColor();
    float scale = node.space.UniformScale();
    bool filled = _type == EImageType::Filled;
    // An empty fill draws nothing at all, the panel's outline included.
    if (filled && _fillAmount <= 0.f) return;

    if (_sprite.empty()) {
        if (filled && _fillAmount < 1.f) {
            // Without art a radial fill reads as a bar too; cut the panel along its axis.
            bool vertical = _fillMethod == EFillMethod::Vertical;
            if (vertical) {
                // With height 40 and amount 0.25 the bar is 10 high. Origin 1 keeps it at r.y; any
                // other origin moves it to r.y + 30, against the opposite edge.
                float h = r.h * _fillAmount;
                r = {r.x, _fillOrigin == 1 ? r.y : r.y + r.h - h, r.w, h};
            } else {
                float w = r.w * _fillAmount;
                r = {_fillOrigin == 1 ? r.x + r.w - w : r.x, r.y, w, r.h};
            }
        }
        DrawPanel(ctx, r, scale);
        return;
    }

    // Fits the sprite inside the rect and centres it: a 50x50 sprite in a 200x100 rect gets fit 2,
    // so it is drawn 100x100 and moved 50 along x. This comes before the fill, so the fill amount
    // counts over the fitted rect.
    if (_preserveAspect) {
        Vector2 natural = ctx.SpriteSize(_sprite);
        if (natural.x > 0.f && natural.y > 0.f) {
            float fit = std::min(r.w / natural.x, r.h / natural.y);
            float w = natural.x * fit, h = natural.y * fit;
            r = {r.x + (r.w - w) * .5f, r.y + (r.h - h) * .5f, w, h};
        }
    }
    if (filled && _fillAmount < 1.f) {
        Engine::FillMethod method = _fillMethod == EFillMethod::Vertical    ? FillMethod::Vertical
                                    : _fillMethod == EFillMethod::Radial360 ? FillMethod::Radial360
                                                                            : FillMethod::Horizontal;
        ctx.DrawSpriteFilled(_sprite, r, tint, FillSettings{method, _fillAmount, _fillOrigin, _fillClockwise});
    } else {
        ctx.DrawSprite(_sprite, r, tint);
    }
}

void Image::DrawPanel(IDrawContext& ctx, ScreenRect r, float scale) {
    // The radius is capped at half the shorter side, so a bar cut very thin still has corners that
    // fit.
    float radius = std::min(_cornerRadius * scale, std::min(r.w, r.h) * .5f);
    Engine::Color tint = DrawColor();
    if (tint.a > 0.f) ctx.FillRoundedRect(r, radius, tint);
    if (_outlineThickness > 0.f && _outlineColor.a > 0.f) {
        Engine::Color outline = _outlineColor;
        // The outline keeps its own colour but takes the state's alpha, so it fades together with
        // a disabled control.
        outline.a *= StateTint().a;
        ctx.StrokeRoundedRect(r, radius, _outlineThickness * scale, outline);
    }
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "sprite", _sprite);
    // Not "type": that key names the component in content.
    Field(v, "imageType", _type);
    Field(v, "fillMethod", _fillMethod);
    Field(v, "fillAmount", _fillAmount);
    Field(v, "fillOrigin", _fillOrigin);
    Field(v, "fillClockwise", _fillClockwise);
    Field(v, "preserveAspect", _preserveAspect);
    Field(v, "cornerRadius", _cornerRadius);
    Field(v, "outlineColor", _outlineColor);
    Field(v, "outlineThickness", _outlineThickness);
}

void Image::CheckContentNames(const Catalogs& catalogs, std::vector<std::string>& problems) const {
    SpriteCatalog::In(catalogs).CheckName("sprite", _sprite, problems);
}

}  // namespace Engine
