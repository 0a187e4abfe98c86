#pragma once
// A guest's stats: its speed (copied once), its patience at the stand (read from the data
// asset at each read) and the purchase size the village gave it.
#include "Creatures/IGuestStatModule.h"
#include "Creatures/StatsModule.h"

class GuestDataSO;

class GuestStatModule : public StatsModule, public IGuestStatModule {
public:
    explicit GuestStatModule(const GuestDataSO* guestDataSo);

    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    ENPCType NPCType() const override { return ENPCType::Guest; }
    float MovementSpeed() const override { return movementSpeed; }
    // Seconds the guest waits at the stand before it gives up.
    float WaitingTime() const override;
    int MaxProductInventorySize() const override { return _maxProductInventorySize; }
    void SetMaxInventorySize(int targetPurchaseQuantity) override;

private:
    const GuestDataSO* _guestDataSo;
    int _maxProductInventorySize = 0;
};
