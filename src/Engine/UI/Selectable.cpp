/*
 * Tracks whether a control is pressed or usable, tints its graphic to match and decides when a
 * press counts as a click. PointerDown sets the pressed flag, and PointerUp clears it and may call
 * OnClick. Tap skips the pressed look and calls OnClick directly.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

Graphic* Selectable::TargetGraphic() const {
    if (_targetGraphic) return _targetGraphic;
    // The object check lets a control that is not attached to one yet go without a graphic.
    return GameObject() ? GetComponent<Graphic>() : nullptr;
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // Dropping the press here means that the release which follows does not click.
    if (!value) _pressed = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Disabled wins over pressed.
    g->SetStateTint(!_interactable ? _disabledColor : _pressed ? _pressedColor : _normalColor);
}

bool Selectable::Tap() {
    if (!IsInteractable()) return false;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return false;
    OnClick();
    return true;
}

void Selectable::PointerDown(const UINode&, Vector2) {
    _pressed = true;
    ApplyState();
}

void Selectable::PointerDrag(const UINode&, Vector2) {}

void Selectable::PointerUp(bool releasedOverThis) {
    bool wasPressed = _pressed;
    // Cleared before OnClick, so the handler finds the control already at rest.
    _pressed = false;
    ApplyState();
    if (wasPressed && releasedOverThis && IsInteractable()) OnClick();
}

void Selectable::OnDisable() {
    _pressed = false;
    ApplyState();
}

void Selectable::Reflect(FieldVisitor& v) {
    Field(v, "interactable", _interactable);
    Field(v, "targetGraphic", _targetGraphic);
    Field(v, "normalColor", _normalColor);
    Field(v, "pressedColor", _pressedColor);
    Field(v, "disabledColor", _disabledColor);
    Field(v, "pressedScale", _pressedScale);
}

}  // namespace Engine
