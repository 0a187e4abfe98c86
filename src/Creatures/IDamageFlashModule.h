#pragma once
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

// Flashes a creature's sprites when it is hit.
class IDamageFlashModule : public Modules::DesignPatterns::Singletons::IRegisterReference<> {
public:
    virtual void ActivateEffects() = 0;
};
