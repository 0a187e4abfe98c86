#pragma once
// The desk's cashier slot: the guest it is serving, how far it has come, and the cashier's
// animator, which runs while it has just taken a guest and idles otherwise.
#include "Creatures/IGuest.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Animator;
}

class CashierPayment {
public:
    static constexpr int IdleParameter = Engine::StringToHash("Idle");
    static constexpr int RunParameter = Engine::StringToHash("Run");

    explicit CashierPayment(Engine::Animator* animator);

    void RunPayment(bool value);

    // Seconds spent on the current guest.
    float Delay = 0.f;
    Engine::Ref<IGuest> Guest;
    Engine::Ref<Engine::Animator> Animator;
};
