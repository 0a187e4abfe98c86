#pragma once
// The desk's service: guests queue to pay, the player (standing in its zone) or the cashier
// serves them, and the money lands on the desk's pile.
class ICreature;

class IManagementDeskPaymentModule {
public:
    virtual ~IManagementDeskPaymentModule() = default;
    virtual void Tick() = 0;
    // Guests join or leave the queue; the player starts or stops serving. False for any other
    // kind of creature.
    virtual bool RegisterPaymentTarget(ICreature* creature, bool registered) = 0;
};
