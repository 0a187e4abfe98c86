#pragma once
#include "Buildings/Trade/IPaymentZone.h"
#include "Creatures/ENPCType.h"

// The desk's zone where guests queue to pay.
class INPCPaymentZone : public virtual IPaymentZone {
public:
    // Only guests pay here.
    virtual bool CheckAccessorNPC(ENPCType npcType) const = 0;
};
