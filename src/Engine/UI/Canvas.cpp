/*
 * Draws a canvas and routes pointers through one shared tree walk, so hit testing follows the
 * drawing order. The walk carries a layout node down from the root, each child's node being
 * derived from its parent's. A Down event records a press per pointer id, and later events of that
 * pointer go to the recorded control wherever the pointer moves. Enabling registers the canvas for
 * drawing and input; disabling removes it and releases open presses.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

namespace {
// Visits the shown objects of a canvas in drawing order. A nested canvas draws itself.
template <class F>
void Walk(const GameObject& object, const UINode& node, const Canvas* owner, F& visit) {
    visit(object, node);
    for (Transform* t : object.Transform()->Children()) {
        const GameObject& child = *t->GameObject();
        if (!child.ActiveSelf() || child.IsDestroyRequested()) continue;
        // The nested canvas's whole subtree is skipped here, for hits as well as drawing.
        if (const auto* nested = child.GetComponent<Canvas>(); nested && nested != owner) continue;
        Walk(child, ChildNode(node, child), owner, visit);
    }
}
}  // namespace

// At height 1280, canvas y 0 lands on screen y 1280 and canvas y 1280 on screen y 0.
UINode Canvas::RootNode() const { return {Rect{0.f, 0.f, _size.x, _size.y}, CanvasSpace::ForCanvasHeight(_size.y)}; }

std::optional<UINode> Canvas::NodeOf(const Engine::GameObject& object) const {
    std::vector<const Engine::GameObject*> chain;
    for (const Engine::Transform* t = object.Transform(); t; t = t->Parent()) {
        if (t->GameObject() == GameObject()) {
            UINode node = RootNode();
            // The chain was gathered from the object upwards, so it is replayed backwards to build
            // nodes from the root down.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = ChildNode(node, **it);
            return node;
        }
        chain.push_back(t->GameObject());
    }
    return std::nullopt;
}

void Canvas::DrawScreen(IDrawContext& ctx) {
    if (!IsActiveAndEnabled()) return;
    auto visit = [&ctx](const Engine::GameObject& object, const UINode& node) {
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->Enabled()) g->Draw(ctx, node);
    };
    Walk(*GameObject(), RootNode(), this, visit);
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
    Graphic* top = nullptr;
    if (!IsActiveAndEnabled()) return top;
    auto visit = [&](const Engine::GameObject& object, const UINode& node) {
        // Later visits are drawn on top, so the last match overwrites earlier ones and wins.
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->Enabled() && g->RaycastTarget() && node.ScreenRect().Contains(screenPoint)) top = g;
    };
    Walk(*GameObject(), RootNode(), this, visit);
    return top;
}

// Finds the nearest control on the hit object or its ancestors, so a label inside a button presses
// the button. The canvas's own object is the last one checked.
Selectable* Canvas::ControlAbove(Graphic* hit) const {
    for (const Engine::Transform* t = hit->Transform(); t; t = t->Parent()) {
        if (auto* control = t->GameObject()->GetComponent<Selectable>()) return control;
        if (t->GameObject() == GameObject()) break;
    }
    return nullptr;
}

int Canvas::PointerPriority() const { return BasePointerPriority + std::clamp(_sortOrder, -50, 50); }

bool Canvas::HandlePointer(const PointerEvent& e) {
    if (e.phase == PointerPhase::Down) {
        Graphic* hit = Raycast(e.position);
        if (!hit) return false;
        Selectable* control = ControlAbove(hit);
        if (control && !control->IsInteractable()) control = nullptr;  // it still blocks the tap
        // Recorded even without a control, so the pointer's later moves and release are consumed
        // too.
        _presses[e.pointerId] = Press{control};
        if (control)
            if (auto node = NodeOf(*control->GameObject())) control->PointerDown(*node, e.position);
        return true;
    }
    auto it = _presses.find(e.pointerId);
    if (it == _presses.end()) return false;
    Selectable* control = it->second.control.Get();
    if (e.phase == PointerPhase::Move) {
        if (control)
            if (auto node = NodeOf(*control->GameObject())) control->PointerDrag(*node, e.position);
        return true;
    }
    // Erased before PointerUp: if that call leads to the canvas being disabled, Unregister must
    // not release the same control again.
    _presses.erase(it);
    if (control) {
        bool over = false;
        if (e.phase == PointerPhase::Up)
            if (Graphic* hit = Raycast(e.position)) over = ControlAbove(hit) == control;
        control->PointerUp(over);
    }
    return true;
}

void Canvas::OnEnable() {
    ScreenLayers::Add(this);
    PointerRouter::Add(this);
    _registered = true;
}

void Canvas::OnDisable() { Unregister(); }

void Canvas::Unregister() {
    // Makes a repeated call harmless.
    if (!_registered) return;
    ScreenLayers::Remove(this);
    PointerRouter::Remove(this);
    _registered = false;
    for (auto& [id, press] : _presses)
        if (Selectable* control = press.control.Get()) control->PointerUp(false);
    _presses.clear();
}

Canvas::~Canvas() {
    // The registries are process-wide; never leave a dangling layer behind.
    if (_registered) {
        // Only the registries are cleaned up here; controls still pressed are not notified during
        // destruction.
        ScreenLayers::Remove(this);
        PointerRouter::Remove(this);
    }
}

void Canvas::Reflect(FieldVisitor& v) {
    Field(v, "sortOrder", _sortOrder);
    Field(v, "size", _size);
}

}  // namespace Engine
