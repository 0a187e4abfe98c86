#pragma once
#include "Buildings/Trade/IPaymentZone.h"

// The desk's zone where the player stands to serve.
class IPlayerPaymentZone : public virtual IPaymentZone {};
