#pragma once
// Text that stands in the world (prices on pads, counts over buildings), centred on its
// object, outlined so it reads on grass, paths and sprites alike.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Render/WorldDrawable.h"

namespace Engine {

class WorldText : public Component, public IWorldDrawable {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float fontSize() const { return _fontSize; }  // world units of line height
    void SetFontSize(float s) { _fontSize = s; }
    void SetOutline(float pixels, Color c) {
        _outlineWidth = pixels;
        _outlineColor = c;
    }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    SortKey sortKey() const override;
    void DrawWorld(const CameraView& view, IDrawContext& ctx) override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string _text;
    Color _color = Color::white();
    float _fontSize = .45f;
    float _outlineWidth = 3.f;
    Color _outlineColor = Color::FromBytes(40, 32, 48);
    std::string _sortingLayer = "Overlay";
    int _sortingOrder = 0;
};

}  // namespace Engine
