#pragma once
// A delivery man's stats, read from its data asset: the speed is copied once (and may be
// replaced, as a lodging upgrade would), the rest is read at each read.
#include "Creatures/IDeliveryManStatsModule.h"
#include "Creatures/StatsModule.h"

class DeliveryManDataSO;

class DeliveryManStatsModule : public StatsModule, public IDeliveryManStatsModule {
public:
    // Throws std::invalid_argument without a data asset.
    explicit DeliveryManStatsModule(const DeliveryManDataSO* deliveryManDataSo);

    ECreatureType CreatureType() const override { return ECreatureType::NPC; }
    ENPCType NPCType() const override { return ENPCType::DeliveryMan; }
    float MovementSpeed() const override { return movementSpeed; }
    void SetMovementSpeed(float value) { movementSpeed = value; }
    // The carrying capacity.
    int MaxProductInventorySize() const override;
    // Delivery men do not wait at zones; kept for the contract.
    float WaitingTime() const override;
    // How long a loaded delivery man waits at a kitchen for another can.
    float LoadingWaitTime() const;

private:
    const DeliveryManDataSO* _deliveryManDataSo;
};
