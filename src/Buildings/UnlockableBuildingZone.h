#pragma once
// A building that is bought with gold through its unlock pad: a kitchen or a stand. It counts
// the coins that land on its pad (not saved within a run; the pad keeps what it still asks
// for in the save) and opens its unlock zone module once the price is paid.
#include "Buildings/BuildingZone.h"
#include "Buildings/IUnlockableBuildingZoneProperty.h"
#include "Buildings/Unlock/IUnlockZoneOwner.h"
#include "Engine/Core/Object.h"

class UnlockZoneModule;

class UnlockableBuildingZone : public BuildingZone,
                               public virtual IUnlockableBuildingZoneProperty,
                               public IUnlockZoneOwner {
public:
    // Set once payment has opened the building in this run, so it opens only once.
    bool IsUnlocked = false;

    // The unlock zone on the building's object; null before set-up or without one.
    ::UnlockZoneModule* UnlockZoneModule() const { return _unlockZoneModule.Get(); }

    // Read from the unlock zone; a building without one is always open and free.
    EUnlockZoneType UnlockZoneType() const override;
    EActiveStatus ActiveStatus() const override;
    int RequiredGoldForUnlock() const override;
    // The building's own count of what landed on its pad.
    int CurrentGoldForUnlock() const override { return _currentGoldForUnlock; }
    void SetCurrentGoldForUnlock(int value) override { _currentGoldForUnlock = value; }

    void RestorePaidGold(int gold) override;

protected:
    void SetUnlockZoneModule(::UnlockZoneModule* module) { _unlockZoneModule = module; }
    // Coins that landed on the pad.
    void HandleOnMoneyReceived(int value);
    // What the pad still asks for goes to the save, counting the coins on their way to it as
    // paid: at every landing, and at the end of every frame for coins just sent.
    void KeepUnlockRemainder();
    // Coins sent to the pad that have not landed yet (the pad inventory's TempMoney).
    virtual int CoinsInFlightToPad() const = 0;

private:
    Engine::Ref<::UnlockZoneModule> _unlockZoneModule;
    int _currentGoldForUnlock = 0;
};
