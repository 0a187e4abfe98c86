#pragma once
// The desk's cashier: not a creature, only an animator the desk drives once it is unlocked.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Animator;
}

class Cashier : public Engine::Component {
public:
    Engine::Animator* Animator() const { return animator.Get(); }
    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Animator> animator;
};
