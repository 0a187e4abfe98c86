#pragma once
// The desk's zone where guests queue to pay; no other kind of NPC uses it.
#include "Buildings/Trade/INPCPaymentZone.h"
#include "Buildings/Trade/PaymentZone.h"
#include "Creatures/ENPCType.h"

class NPCPaymentZone : public PaymentZone, public INPCPaymentZone {
public:
    static constexpr ENPCType _inputAccessNPCType = ENPCType::Guest;

    bool CheckAccessorNPC(ENPCType npcType) const override { return npcType == _inputAccessNPCType; }
};
