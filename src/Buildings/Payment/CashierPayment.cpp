/*
 * Switches the cashier's animation by setting two opposite flags, so idling and running are not
 * both on; a missing animator is skipped.
 */
#include "Buildings/Payment/CashierPayment.h"

#include "Engine/Animation/Animator.h"

CashierPayment::CashierPayment(Engine::Animator* animator) : Animator(animator) {}

void CashierPayment::RunPayment(bool value) {
    Engine::Animator* animator = Animator.Get();
    if (!animator) return;
    animator->SetBool(IdleParameter, !value);
    animator->SetBool(RunParameter, value);
}
