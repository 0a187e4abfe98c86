#pragma once
// A small notice on the heads-up display while the game cannot write its save: it appears
// after a save fails and goes again after the next one that works.
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflect.h"

class SaveNotice : public Engine::Component {
public:
    // Set in the template: the object shown while saving fails (hidden otherwise).
    Engine::GameObject* Notice = nullptr;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
