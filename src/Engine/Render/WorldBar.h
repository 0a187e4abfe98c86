#pragma once
// A progress bar standing in the world (production over a kitchen, payment on a pad):
// a rounded dark track with a bright fill from the left and a thin light outline.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Render/WorldDrawable.h"

namespace Engine {

class WorldBar : public Component, public IWorldDrawable {
public:
    float Fill() const { return _fill; }
    void SetFill(float amount) { _fill = Mathf::Clamp01(amount); }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 s) { _size = s; }
    void SetColors(Color fill, Color back) {
        _fillColor = fill;
        _backColor = back;
    }

    Engine::SortKey SortKey() const override;
    void DrawWorld(const CameraView& view, IDrawContext& ctx) override;
    void Reflect(FieldVisitor& v) override;

private:
    float _fill = 0.f;
    Vector2 _size{1.4f, .22f};
    Color _fillColor = Color::FromBytes(255, 196, 61);
    Color _backColor = Color::FromBytes(45, 38, 60, 200);
    Color _outlineColor = Color::FromBytes(255, 255, 255, 230);
    std::string _sortingLayer = "Overlay";
    int _sortingOrder = 0;
};

}  // namespace Engine
