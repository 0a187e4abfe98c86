#pragma once
// A tappable control: a press and release over it (or a scripted tap) raises onClick.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace Engine
