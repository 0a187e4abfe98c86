/*
 * Computes where an interface object lies, from anchors, pivot, offset and size. LayoutIn gives
 * the unscaled rect inside a parent rect, and ChildNode uses it to build a child's node from its
 * parent's node. Scale goes into the node's space and not into its rect, so it carries on to nodes
 * built from that one.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

void RectTransform::StretchToParent() {
    _anchorMin = {0.f, 0.f};
    _anchorMax = {1.f, 1.f};
    _anchoredPosition = {};
    _sizeDelta = {};
}

Rect RectTransform::LayoutIn(const Rect& parent) const {
    Vector2 boxMin{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    Vector2 boxMax{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    // With equal anchors the box is empty and sizeDelta is the whole size. In a 400x200 parent at
    // the origin, the default fields put the box at (200, 100) and give a 100x100 rect at (150,
    // 50). With x anchors 0 and 1 and a sizeDelta.x of -20, the width is 380.
    Vector2 size = boxMax - boxMin + _sizeDelta;
    Vector2 reference{Mathf::LerpUnclamped(boxMin.x, boxMax.x, _pivot.x),
                      Mathf::LerpUnclamped(boxMin.y, boxMax.y, _pivot.y)};
    Vector2 pivotAt = reference + _anchoredPosition;
    return {pivotAt.x - _pivot.x * size.x, pivotAt.y - _pivot.y * size.y, size.x, size.y};
}

std::optional<ScreenRect> RectTransform::ScreenRect() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    // The canvas supplies the node, as this component alone does not know the layout and scales
    // above it.
    auto node = canvas->NodeOf(*GameObject());
    if (!node) return std::nullopt;
    return node->ScreenRect();
}

void RectTransform::Reflect(FieldVisitor& v) {
    Field(v, "anchorMin", _anchorMin);
    Field(v, "anchorMax", _anchorMax);
    Field(v, "pivot", _pivot);
    Field(v, "anchoredPosition", _anchoredPosition);
    Field(v, "sizeDelta", _sizeDelta);
}

UINode ChildNode(const UINode& parent, const GameObject& child) {
    UINode node{parent.rect, parent.space};
    // An object without a rect transform fills the parent and scales about its middle.
    Vector2 pivot{.5f, .5f};
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        node.rect = rt->LayoutIn(parent.rect);
        pivot = rt->Pivot();
    }
    Vector3 s = child.Transform()->LocalScale();
    float pressed = 1.f;
    if (const auto* control = child.GetComponent<Selectable>()) pressed = control->VisualScale();
    Vector2 scale{s.x * pressed, s.y * pressed};
    if (scale.x != 1.f || scale.y != 1.f) {
        // The pivot point in the parent's units; it stays in place while the rest scales around
        // it.
        Vector2 at{node.rect.x + pivot.x * node.rect.width, node.rect.y + pivot.y * node.rect.height};
        node.space = parent.space.ScaledAround(at, scale);
    }
    return node;
}

}  // namespace Engine
