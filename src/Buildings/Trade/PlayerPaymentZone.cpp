/*
 * Sets the visual's Open flag straight from the registration, before the desk is asked, so the
 * visual follows the player whatever the desk answers.
 */
#include "Buildings/Trade/PlayerPaymentZone.h"

#include "Engine/Animation/Animator.h"

void PlayerPaymentZone::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "animator", animator); }

bool PlayerPaymentZone::RegisterPaymentTarget(ICreature* creature, bool registered) {
    if (Engine::Animator* visual = animator.Get()) visual->SetBool("Open", registered);
    return PaymentZone::RegisterPaymentTarget(creature, registered);
}
