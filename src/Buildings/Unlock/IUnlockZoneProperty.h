#pragma once
// The unlock state of a kitchen, stand or hunting zone: what its pad asks for and what has
// been paid. Implemented by the unlock zone module and by its owners.
#include "Buildings/EActiveStatus.h"
#include "Buildings/Unlock/EUnlockZoneType.h"

class IUnlockZoneProperty {
public:
    virtual ~IUnlockZoneProperty() = default;
    virtual EUnlockZoneType UnlockZoneType() const = 0;
    virtual EActiveStatus ActiveStatus() const = 0;
    virtual int RequiredGoldForUnlock() const = 0;
    virtual int CurrentGoldForUnlock() const = 0;
    virtual void SetCurrentGoldForUnlock(int value) = 0;
};
