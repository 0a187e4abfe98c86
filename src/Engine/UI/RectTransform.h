#pragma once
// Placement of an interface object inside its parent's rect (see CanvasSpace.h for the axes).
//   anchorMin / anchorMax: corners of the anchor box as fractions of the parent rect
//   pivot: the point (fraction of the own rect) that anchoredPosition places and scale keeps
//   anchoredPosition: pivot offset from the anchor reference point
//   sizeDelta: size beyond the anchor box (equal anchors: the size itself)
// The object's Transform local scale scales it about the pivot, so scale tweens just work.
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Tween/IAnchoredPositionTarget.h"
#include "Engine/UI/CanvasSpace.h"

namespace Engine {

class GameObject;

class RectTransform : public Component, public IAnchoredPositionTarget {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(Vector2 v) { _pivot = v; }
    void SetAnchoredPosition(Vector2 v) override { _anchoredPosition = v; }
    Vector2 GetAnchoredPosition() const override { return _anchoredPosition; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    // Fills the parent exactly (anchors 0..1, no offsets).
    void StretchToParent();

    // The rect this transform takes inside `parentRect` (same units, unscaled).
    Rect LayoutIn(const Rect& parentRect) const;

    // The on-screen rect in logical pixels, parents' layout and scales included. Empty when
    // the object is not under a canvas.
    std::optional<Engine::ScreenRect> ScreenRect() const;

    void Reflect(FieldVisitor& v) override;

private:
    Vector2 _anchorMin{.5f, .5f};
    Vector2 _anchorMax{.5f, .5f};
    Vector2 _pivot{.5f, .5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100.f, 100.f};
};

// Layout of `child` inside `parent`'s node: its own rect transform if it has one, else it
// fills the parent; then its Transform scale (and a pressed control's shrink) about the pivot.
UINode ChildNode(const UINode& parent, const GameObject& child);

}  // namespace Engine
