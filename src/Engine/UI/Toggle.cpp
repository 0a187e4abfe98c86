/*
 * Stores the state, enables or disables the linked graphic to match, and raises the event last, so
 * listeners already see the new state; setting the same value raises nothing.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/Core/Reflect.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == _isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowState();
}

void Toggle::ShowState() {
    if (_graphic) _graphic->SetEnabled(_isOn);
}

void Toggle::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    Field(v, "isOn", _isOn);
    Field(v, "graphic", _graphic);
}

}  // namespace Engine
