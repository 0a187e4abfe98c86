/*
 * Hands a creature's registration on to the desk's payment module and returns that module's
 * answer. Until RegisterReference has supplied a module, nothing is registered and the answer is
 * false.
 */
#include "Buildings/Trade/PaymentZone.h"

#include "Buildings/Payment/IManagementDeskPaymentModule.h"
#include "Engine/Core/Reflect.h"

void PaymentZone::RegisterReference(IManagementDeskPaymentModule* managementDeskPaymentModule,
                                    std::string buildingKey) {
    _managementDeskPaymentModule = managementDeskPaymentModule;
    _buildingKey = std::move(buildingKey);
}

bool PaymentZone::RegisterPaymentTarget(ICreature* creature, bool registered) {
    return _managementDeskPaymentModule && _managementDeskPaymentModule->RegisterPaymentTarget(creature, registered);
}
