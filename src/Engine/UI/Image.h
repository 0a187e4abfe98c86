#pragma once
// A sprite (by content name) in a rect, optionally cut by a fill amount for bars and timers.
// With no sprite it draws a rounded panel in its colour, with an optional outline, so panels
// and bars look finished without art.
#include <string>

#include "Engine/Core/Enum.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

CANNERY_ENUM(EImageType, Simple, Filled)
CANNERY_ENUM(EFillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }

    EImageType Type() const { return _type; }
    void SetType(EImageType t) { _type = t; }
    EFillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(EFillMethod m) { _fillMethod = m; }
    float FillAmount() const { return _fillAmount; }
    // Kept within 0..1, whatever the caller computed.
    void SetFillAmount(float amount);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float r) { _cornerRadius = r; }
    Engine::Color OutlineColor() const { return _outlineColor; }
    float OutlineThickness() const { return _outlineThickness; }
    void SetOutline(Engine::Color color, float thickness) {
        _outlineColor = color;
        _outlineThickness = thickness;
    }

    // Sizes the rect transform to the sprite's natural size; sprite sizes live with the
    // renderer, so this takes effect on the next draw.
    void SetNativeSize() { _nativeSizePending = true; }

    void Draw(IDrawContext& ctx, const UINode& node) override;
    void Reflect(FieldVisitor& v) override;
    void CheckContentNames(const Catalogs& catalogs, std::vector<std::string>& problems) const override;

private:
    void DrawPanel(IDrawContext& ctx, ScreenRect r, float scale);

    std::string _sprite;
    EImageType _type = EImageType::Simple;
    EFillMethod _fillMethod = EFillMethod::Horizontal;
    float _fillAmount = 1.f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _cornerRadius = 12.f;
    Engine::Color _outlineColor = Color::Clear();
    float _outlineThickness = 0.f;
    bool _nativeSizePending = false;
};

}  // namespace Engine
