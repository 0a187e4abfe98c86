#pragma once
// Base of the controls that react to taps (button, toggle, slider, input field). The canvas
// hands a press to the nearest control above the tapped graphic; the control looks pressed
// (a little smaller and darker) until the pointer is released, and counts a click when the
// release is still over it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/CanvasSpace.h"

namespace Engine {

class Graphic;

class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled and its object shown.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return _pressed; }

    // The graphic tinted by the state (default: the graphic on this object).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) {
        _targetGraphic = g;
        ApplyState();
    }

    // Scale applied on top of the Transform's while pressed.
    float VisualScale() const { return _pressed ? _pressedScale : 1.f; }

    // A tap that lands on this control, as if pressed and released over it; false (and no
    // effect) when the control cannot be used now.
    bool Tap();

    // From the canvas. `node` is this control's layout; `canvasPoint` is in its parent's units.
    virtual void PointerDown(const UINode& node, Vector2 screenPoint);
    virtual void PointerDrag(const UINode& node, Vector2 screenPoint);
    virtual void PointerUp(bool releasedOverThis);
    // A press released over the control (or a scripted tap).
    virtual void OnClick() {}

    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

protected:
    void ApplyState();
    float _pressedScale = 0.95f;

private:
    bool _interactable = true;
    bool _pressed = false;
    Graphic* _targetGraphic = nullptr;
    Color _normalColor = Color::White();
    Color _pressedColor{.78f, .78f, .78f, 1.f};
    Color _disabledColor{.78f, .78f, .78f, .5f};
};

}  // namespace Engine
