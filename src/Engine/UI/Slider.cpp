/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * presses and drags become a fraction of the track's width, while code sets the value directly.
 * SetValue raises the event only if the stored value really changed.
 */
#include "Engine/UI/Slider.h"

#include "Engine/Core/Reflect.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

float Slider::Clamped(float v) const {
    if (std::isnan(v)) v = _minValue;
    // The bounds are sorted first, so a range given backwards, such as 10 to 0, still clamps.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = _value;
    SetValueWithoutNotify(v);
    if (_value != before) onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamped(v);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    _minValue = min;
    _maxValue = max;
    // Fits the old value to the new range: 80 becomes 50 when the range shrinks to 0..50, and
    // listeners hear of it.
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero when the range is a single point.
    if (_maxValue == _minValue) return 0.f;
    return Mathf::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (_fillRect) {
        // Only the x anchors move; y stays as laid out. The fill spans 0 to t, while both handle
        // anchors sit at t.
        _fillRect->SetAnchorMin({0.f, _fillRect->AnchorMin().y});
        _fillRect->SetAnchorMax({t, _fillRect->AnchorMax().y});
    }
    if (_handleRect) {
        _handleRect->SetAnchorMin({t, _handleRect->AnchorMin().y});
        _handleRect->SetAnchorMax({t, _handleRect->AnchorMax().y});
    }
}

void Slider::SetFromPointer(const UINode& node, Vector2 screenPoint) {
    if (!IsInteractable()) return;
    ScreenRect r = node.ScreenRect();
    if (r.w <= 0.f) return;
    // On a track at x 100 and 200 wide, a pointer at 150 gives 0.25.
    SetNormalizedValue((screenPoint.x - r.x) / r.w);
}

void Slider::PointerDown(const UINode& node, Vector2 screenPoint) {
    // The base call sets the pressed look; then the value jumps to the pointer without waiting for
    // a drag.
    Selectable::PointerDown(node, screenPoint);
    SetFromPointer(node, screenPoint);
}

void Slider::PointerDrag(const UINode& node, Vector2 screenPoint) { SetFromPointer(node, screenPoint); }

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    Field(v, "minValue", _minValue);
    Field(v, "maxValue", _maxValue);
    Field(v, "wholeNumbers", _wholeNumbers);
    Field(v, "value", _value);
    Field(v, "fillRect", _fillRect);
    Field(v, "handleRect", _handleRect);
}

}  // namespace Engine
