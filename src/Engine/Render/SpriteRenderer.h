#pragma once
// Shows one sprite of the catalog at its object's position, tinted by its colour and placed by
// its sorting layer and order. (The drawing side lives with the world renderer.)
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace Engine {

class SpriteRenderer : public Component {
public:
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    const std::string& sortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name) { _sortingLayer = std::move(name); }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool f) { _flipX = f; }
    Vector2 size() const { return _size; }
    void SetSize(Vector2 s) { _size = s; }

    void Reflect(FieldVisitor& v) override;

private:
    std::string _sprite;
    Color _color = Color::white();
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    bool _flipX = false;
    bool _flipY = false;
    Vector2 _size;
};

}  // namespace Engine
