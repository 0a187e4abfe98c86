#pragma once
// A value between minValue and maxValue shown by a fill rect (and an optional handle) that
// run from left to right. Dragging across the slider sets the value when it is interactable;
// display-only sliders are simply not interactable.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable {
public:
    Slider() { _pressedScale = 1.f; }  // a slider does not shrink under the finger

    UIEvent<float> onValueChanged;

    float Value() const { return _value; }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(_minValue, _maxValue, Mathf::Clamp01(t))); }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v) {
        _wholeNumbers = v;
        SetValueWithoutNotify(_value);
    }

    RectTransform* FillRect() const { return _fillRect; }
    void SetFillRect(RectTransform* r) {
        _fillRect = r;
        UpdateVisuals();
    }
    RectTransform* HandleRect() const { return _handleRect; }
    void SetHandleRect(RectTransform* r) {
        _handleRect = r;
        UpdateVisuals();
    }

    void PointerDown(const UINode& node, Vector2 screenPoint) override;
    void PointerDrag(const UINode& node, Vector2 screenPoint) override;
    void Awake() override { SetValueWithoutNotify(_value); }
    void Reflect(FieldVisitor& v) override;

private:
    float Clamped(float v) const;
    void SetFromPointer(const UINode& node, Vector2 screenPoint);
    void UpdateVisuals();

    float _minValue = 0.f;
    float _maxValue = 1.f;
    bool _wholeNumbers = false;
    float _value = 0.f;
    RectTransform* _fillRect = nullptr;
    RectTransform* _handleRect = nullptr;
};

}  // namespace Engine
