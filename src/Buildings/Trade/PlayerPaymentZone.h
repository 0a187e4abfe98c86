#pragma once
// The desk's zone where the player stands to serve; its visual opens while the player is in.
#include "Buildings/Trade/IPlayerPaymentZone.h"
#include "Buildings/Trade/PaymentZone.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Animator;
}

class PlayerPaymentZone : public PaymentZone, public IPlayerPaymentZone {
public:
    // The zone visual's animator, set on the template; may be empty.
    Engine::Ref<Engine::Animator> animator;

    // Opens (or closes) the visual, then announces the player to the desk.
    bool RegisterPaymentTarget(ICreature* creature, bool registered) override;

    void Reflect(Engine::FieldVisitor& v) override;
};
