#pragma once
// A trigger area at the desk where the player (who serves) and guests (who pay) announce
// themselves to the desk's payment module.
#include <string>

#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class ICreature;
class IManagementDeskPaymentModule;

class IPaymentZone
    : public Modules::DesignPatterns::Singletons::IRegisterReference<IManagementDeskPaymentModule*, std::string> {
public:
    virtual const std::string& BuildingKey() const = 0;
    virtual bool RegisterPaymentTarget(ICreature* creature, bool registered) = 0;
};
