#pragma once
// An on/off control; a tap flips it. Its `graphic` (a check mark) shows only while on.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class Graphic;

class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Engine::Graphic* Graphic() const { return _graphic; }
    void SetGraphic(Engine::Graphic* g) {
        _graphic = g;
        ShowState();
    }

    void OnClick() override { SetIsOn(!_isOn); }
    void Awake() override { ShowState(); }
    void Reflect(FieldVisitor& v) override;

private:
    void ShowState();
    bool _isOn = false;
    Engine::Graphic* _graphic = nullptr;
};

}  // namespace Engine
