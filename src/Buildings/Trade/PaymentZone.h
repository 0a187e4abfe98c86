#pragma once
// A trigger area at the desk where the player (who serves) and guests (who pay) announce
// themselves to the desk's payment module.
#include <string>

#include "Buildings/Trade/IPaymentZone.h"
#include "Engine/Core/Component.h"

class PaymentZone : public Engine::Component, public virtual IPaymentZone {
public:
    // Called by the desk with its own payment module.
    void RegisterReference(IManagementDeskPaymentModule* managementDeskPaymentModule, std::string buildingKey) override;

    const std::string& BuildingKey() const override { return _buildingKey; }
    // False before the desk has wired the zone, or for a creature the desk does not serve.
    bool RegisterPaymentTarget(ICreature* creature, bool registered) override;

private:
    // The desk's own module; the zone sits in the desk's object tree and goes with it.
    IManagementDeskPaymentModule* _managementDeskPaymentModule = nullptr;
    std::string _buildingKey;
};
