#pragma once
// Text that stands in the world (prices on pads, counts over buildings), centred on its
// object, outlined so it reads on grass, paths and sprites alike. A label given a width (the
// panel or pad it sits on) is drawn smaller when its text is wider, down to its floor size.
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Render/WorldDrawable.h"

namespace Engine {

class WorldText : public Component, public IWorldDrawable {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color c) { _color = c; }
    float FontSize() const { return _fontSize; }  // world units of line height
    void SetFontSize(float s) { _fontSize = s; }
    // World units the text may take across; 0: as wide as it is.
    float MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(float w) { _maxWidth = w; }
    static constexpr float DefaultMinFontSize = .25f;
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float s) { _minFontSize = s; }
    // The size (world units) the text is drawn at, and whether it fits its width there, given
    // its width at its own size (`width`, world units).
    struct Fitted {
        float fontSize = 0.f;
        bool fits = true;
    };
    Fitted FitWidth(float width) const;
    void SetOutline(float pixels, Engine::Color c) {
        _outlineWidth = pixels;
        _outlineColor = c;
    }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    Engine::SortKey SortKey() const override;
    void DrawWorld(const CameraView& view, IDrawContext& ctx) override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string _text;
    Engine::Color _color = Color::White();
    float _fontSize = .45f;
    float _maxWidth = 0.f;
    float _minFontSize = DefaultMinFontSize;
    float _outlineWidth = 3.f;
    Engine::Color _outlineColor = Color::FromBytes(40, 32, 48);
    std::string _sortingLayer = "Overlay";
    int _sortingOrder = 0;
};

}  // namespace Engine
