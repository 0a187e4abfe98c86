#pragma once
// The pad of a kitchen, stand or hunting zone: holds the price, shows what is still needed and
// switches the owner between its locked and its open look.
#include <string>

#include "Buildings/Unlock/IUnlockZoneProperty.h"
#include "Engine/Core/Event.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class IUnlockZoneModule : public virtual IUnlockZoneProperty,
                          public Modules::DesignPatterns::Singletons::IRegisterReference<std::string> {
public:
    virtual void SetRequiredGoldForUnlock(int value) = 0;
    virtual void SetCurrentState(EActiveStatus state) = 0;
    virtual void UpdateViewModel() = 0;
    // Raised with the owner's key and the new status (only on becoming Active).
    virtual Engine::Event<const std::string&, EActiveStatus>& OnChangeActiveStatus() = 0;
};
