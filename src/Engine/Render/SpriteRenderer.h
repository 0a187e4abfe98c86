#pragma once
// Draws one sprite of the catalog at its object's position. A negative scale of the
// transform flips it (that is how creatures face left), the colour tints it, and the
// sorting layer and order place it; inside a layer lower objects draw in front.
#include <string>

#include "Engine/Animation/AnimationTargets.h"
#include "Engine/Core/Component.h"
#include "Engine/Render/WorldDrawable.h"

namespace Engine {

class SpriteRenderer : public Component, public IWorldDrawable, public ISpriteTarget {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color c) { _color = c; }

    // Driven by animator clips (sprite frames, colour curves).
    void SetAnimatedSprite(const std::string& spriteName) override { SetSprite(spriteName); }
    Engine::Color GetAnimatedColor() const override { return _color; }
    void SetAnimatedColor(Engine::Color c) override { _color = c; }
    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name) { _sortingLayer = std::move(name); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool f) { _flipX = f; }
    // World size at scale 1; zero means the sprite's own size (pixels / pixels per unit). A
    // shape sprite with a size of its own is drawn at that size with its corners unstretched.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 s) { _size = s; }
    Vector2 WorldSize() const;
    // Where the sprite lies in the world now (its size, scale and pivot applied; unrotated).
    Rect WorldRect() const;

    // An extra opacity on top of the colour, for whatever shows or hides the sprite for a
    // while (a tree fading out of the player's way). Not saved with the content.
    float Fade() const { return _fade; }
    void SetFade(float fade) { _fade = Mathf::Clamp01(fade); }

    Engine::SortKey SortKey() const override;
    void DrawWorld(const CameraView& view, IDrawContext& ctx) override;
    void Reflect(FieldVisitor& v) override;
    void CheckContentNames(const Catalogs& catalogs, std::vector<std::string>& problems) const override;

private:
    std::string _sprite;
    Engine::Color _color = Color::White();
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    bool _flipX = false;
    bool _flipY = false;
    Vector2 _size;
    float _fade = 1.f;
};

}  // namespace Engine
